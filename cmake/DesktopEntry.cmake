# The desktop entry and the icon that put Tavolenza in the user's applications menu.

# The entry is <id>.desktop and its icon <id>.svg; the program gives the same id to the desktop
# (on Wayland it becomes the app id) and the application name below, which X11 gives its windows as
# their class, so that the menu finds the running windows (StartupWMClass).
set(TAVOLENZA_DESKTOP_ID tavolenza)
set(TAVOLENZA_APPLICATION_NAME Tavolenza)
set(TAVOLENZA_DESKTOP_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../src/app/tavolenza.desktop.in)

# A value of type string: backslashes and control characters written as escapes.
function(tavolenza_desktop_string text out)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# One argument of an Exec line: in double quotes, with the four characters that stay special inside
# them escaped, and percent signs doubled so that none reads as a field code; then written as a
# string value, which doubles every backslash once more.
function(tavolenza_desktop_exec_argument argument out)
    string(REPLACE "\\" "\\\\" argument "${argument}")
    foreach(special "\"" "`" "$")
        string(REPLACE "${special}" "\\${special}" argument "${argument}")
    endforeach()
    string(REPLACE "%" "%%" argument "${argument}")
    tavolenza_desktop_string("\"${argument}\"" argument)
    set(${out} "${argument}" PARENT_SCOPE)
endfunction()

# tavolenza_desktop_entry(<program folder> <output file>): the entry that starts the program there.
function(tavolenza_desktop_entry program_dir output)
    set(program "${program_dir}/tavolenza")
    tavolenza_desktop_exec_argument("${program}" DESKTOP_EXEC)
    tavolenza_desktop_string("${program}" DESKTOP_TRY_EXEC)
    set(DESKTOP_ICON ${TAVOLENZA_DESKTOP_ID})
    set(DESKTOP_WM_CLASS ${TAVOLENZA_APPLICATION_NAME})
    configure_file(${TAVOLENZA_DESKTOP_TEMPLATE} ${output} @ONLY)
endfunction()
