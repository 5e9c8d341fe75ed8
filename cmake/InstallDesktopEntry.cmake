# Install step of the "desktop" component: the desktop entry and the icon go into the user's data
# folder ($XDG_DATA_HOME, by default ~/.local/share), under the same names every time, so that a
# reinstall replaces them and never adds a second entry. Nothing else is touched.
# Set by the install rules: TAVOLENZA_DESKTOP_FILE, TAVOLENZA_ICON_FILE, TAVOLENZA_DESKTOP_ID.
set(data_home "$ENV{XDG_DATA_HOME}")
if(NOT IS_ABSOLUTE "${data_home}")
    if("$ENV{HOME}" STREQUAL "")
        message(FATAL_ERROR "Neither XDG_DATA_HOME nor HOME is set: no place for the menu entry.")
    endif()
    set(data_home "$ENV{HOME}/.local/share")
endif()
set(icons "${data_home}/icons/hicolor")

file(INSTALL "${TAVOLENZA_DESKTOP_FILE}" DESTINATION "${data_home}/applications")
file(INSTALL "${TAVOLENZA_ICON_FILE}" DESTINATION "${icons}/scalable/apps" RENAME "${TAVOLENZA_DESKTOP_ID}.svg")

# An icon cache of the user's own hides icons newer than itself: bring it up to date when there is one.
find_program(GTK_UPDATE_ICON_CACHE gtk-update-icon-cache)
if(EXISTS "$ENV{DESTDIR}${icons}/icon-theme.cache" AND GTK_UPDATE_ICON_CACHE)
    execute_process(COMMAND "${GTK_UPDATE_ICON_CACHE}" --quiet --force --ignore-theme-index "$ENV{DESTDIR}${icons}")
endif()
