# The "desktop" install component, run as the start command runs it: the entry and the icon land in
# the user's data folder wherever the environment puts it, a reinstall replaces an older entry
# instead of adding one, and nothing else is written.
cmake_minimum_required(VERSION 3.21)

if(NOT VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is missing: install desktop-file-utils (scripts/setup.sh does)")
endif()
file(REMOVE_RECURSE ${WORK})

# Installs the component twice, with the environment variables given as NAME=value.
function(install_twice)
    foreach(round 1 2)
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=DESTDIR ${ARGN}
                    ${CMAKE_COMMAND} --install ${BUILD_DIR} --component desktop
            RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "install failed (${ARGN}):\n${output}")
        endif()
    endforeach()
endfunction()

# Every file under `root`, relative to it, compared with `expected`.
function(expect_files root)
    file(GLOB_RECURSE found RELATIVE ${root} LIST_DIRECTORIES false ${root}/*)
    list(SORT found)
    set(expected ${ARGN})
    list(SORT expected)
    if(NOT "${found}" STREQUAL "${expected}")
        message(SEND_ERROR "under ${root}: expected\n  ${expected}\nfound\n  ${found}")
    endif()
endfunction()

function(expect_same_file installed original)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${installed} ${original} RESULT_VARIABLE different)
    if(different)
        message(SEND_ERROR "${installed} is not a copy of ${original}")
    endif()
endfunction()

set(entry applications/tavolenza.desktop)
set(icon icons/hicolor/scalable/apps/tavolenza.svg)

# Where the XDG rules put the data folder: XDG_DATA_HOME when absolute, else ~/.local/share.
install_twice(XDG_DATA_HOME=${WORK}/xdg/data HOME=${WORK}/xdg/home)
expect_files(${WORK}/xdg data/${entry} data/${icon})
install_twice(HOME=${WORK}/home/mario)
expect_files(${WORK}/home mario/.local/share/${entry} mario/.local/share/${icon})
install_twice(XDG_DATA_HOME=relativa/dati HOME=${WORK}/relative/mario)
expect_files(${WORK}/relative mario/.local/share/${entry} mario/.local/share/${icon})

# An entry left by an install from another program folder is replaced; the user's other entries stay.
set(data ${WORK}/reinstall/data)
file(WRITE ${data}/${entry} "[Desktop Entry]\nType=Application\nName=Tavolenza\nExec=/vecchia/cartella/tavolenza\n")
file(WRITE ${data}/applications/altro.desktop "[Desktop Entry]\nType=Application\nName=Altro\nExec=altro\n")
file(TOUCH_NOCREATE ${data}/${entry})
install_twice(XDG_DATA_HOME=${data})
expect_files(${data} ${entry} ${icon} applications/altro.desktop)
expect_same_file(${data}/${entry} ${ENTRY})
expect_same_file(${data}/${icon} ${ICON})
file(READ ${data}/applications/altro.desktop other)
if(NOT other MATCHES "Exec=altro")
    message(SEND_ERROR "the user's own entry was changed")
endif()
execute_process(COMMAND ${VALIDATE} ${data}/${entry} RESULT_VARIABLE status OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict)
if(NOT status EQUAL 0)
    message(SEND_ERROR "desktop-file-validate refuses the installed entry:\n${verdict}")
endif()

# Staged under DESTDIR, the component writes these two files and nothing else: not the program
# folder, not the password store, not the archives.
install_twice(DESTDIR=${WORK}/staged XDG_DATA_HOME=/dati/utente)
expect_files(${WORK}/staged dati/utente/${entry} dati/utente/${icon})
