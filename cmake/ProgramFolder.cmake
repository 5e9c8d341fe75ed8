# The program folder. The executable and the guide are the program's own files and are replaced;
# the password store is put there only when none exists, and nothing else there is ever touched.
find_path(QT_ITALIAN_TRANSLATIONS qtbase_it.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH)
install(TARGETS tavolenza RUNTIME DESTINATION ${TAVOLENZA_PROGRAM_DIR})
install(FILES ${TAVOLENZA_GUIDE_PDF} DESTINATION ${TAVOLENZA_PROGRAM_DIR})
if(QT_ITALIAN_TRANSLATIONS)
    install(FILES ${QT_ITALIAN_TRANSLATIONS}/qtbase_it.qm DESTINATION ${TAVOLENZA_PROGRAM_DIR}/translations)
endif()
install(CODE "execute_process(COMMAND \"$<TARGET_FILE:make_password_store>\" \"\$ENV{DESTDIR}${TAVOLENZA_PROGRAM_DIR}/unins000.dll\" COMMAND_ERROR_IS_FATAL ANY)")

# The applications-menu entry, written for this program folder at configure time, and the program's
# icon. Installed into the user's own data folder by the "desktop" component only
# (cmake --install build --component desktop), which the start command runs.
set(TAVOLENZA_DESKTOP_FILE ${CMAKE_BINARY_DIR}/${TAVOLENZA_DESKTOP_ID}.desktop)
set(TAVOLENZA_ICON ${PROJECT_SOURCE_DIR}/src/gui/widgets/art/${TAVOLENZA_DESKTOP_ID}.svg)
tavolenza_desktop_entry("${TAVOLENZA_PROGRAM_DIR}" ${TAVOLENZA_DESKTOP_FILE})
install(CODE "set(TAVOLENZA_DESKTOP_FILE [==[${TAVOLENZA_DESKTOP_FILE}]==])
set(TAVOLENZA_ICON_FILE [==[${TAVOLENZA_ICON}]==])
set(TAVOLENZA_DESKTOP_ID ${TAVOLENZA_DESKTOP_ID})"
    COMPONENT desktop EXCLUDE_FROM_ALL)
install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake COMPONENT desktop EXCLUDE_FROM_ALL)
