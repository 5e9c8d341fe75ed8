# The program folder. The executable and the guide are the program's own files and are replaced;
# the password store is put there only when none exists, and nothing else there is ever touched.
find_path(QT_ITALIAN_TRANSLATIONS qtbase_it.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH)
install(TARGETS tavolenza RUNTIME DESTINATION ${TAVOLENZA_PROGRAM_DIR})
install(FILES ${TAVOLENZA_GUIDE_PDF} DESTINATION ${TAVOLENZA_PROGRAM_DIR})
if(QT_ITALIAN_TRANSLATIONS)
    install(FILES ${QT_ITALIAN_TRANSLATIONS}/qtbase_it.qm DESTINATION ${TAVOLENZA_PROGRAM_DIR}/translations)
endif()
install(CODE "execute_process(COMMAND \"$<TARGET_FILE:make_password_store>\" \"\$ENV{DESTDIR}${TAVOLENZA_PROGRAM_DIR}/unins000.dll\" COMMAND_ERROR_IS_FATAL ANY)")
