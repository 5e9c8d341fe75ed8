# The entry written for program folders with awkward names: its Exec and TryExec lines, typed out
# by hand from the desktop entry rules, and desktop-file-validate's verdict on every one.
cmake_minimum_required(VERSION 3.21)
include(${DESKTOP_ENTRY_FUNCTIONS})
set(TAVOLENZA_DESKTOP_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../../src/app/tavolenza.desktop.in)

# Folder | Exec line | TryExec line, one case per list of three.
set(cases
    [==[/home/mario/Tavolenza]==]
    [==[Exec="/home/mario/Tavolenza/tavolenza"]==]
    [==[TryExec=/home/mario/Tavolenza/tavolenza]==]

    [==[/home/mario/Programmi Ristorante/Tavolenza]==]
    [==[Exec="/home/mario/Programmi Ristorante/Tavolenza/tavolenza"]==]
    [==[TryExec=/home/mario/Programmi Ristorante/Tavolenza/tavolenza]==]

    [==[/media/chiavetta/Sconto 50%]==]
    [==[Exec="/media/chiavetta/Sconto 50%%/tavolenza"]==]
    [==[TryExec=/media/chiavetta/Sconto 50%/tavolenza]==]

    [==[/home/mario/L'osteria "Da Gino"]==]
    [==[Exec="/home/mario/L'osteria \\"Da Gino\\"/tavolenza"]==]
    [==[TryExec=/home/mario/L'osteria "Da Gino"/tavolenza]==]

    [==[/srv/$HOME/`date`/a\b]==]
    [==[Exec="/srv/\\$HOME/\\`date\\`/a\\\\b/tavolenza"]==]
    [==[TryExec=/srv/$HOME/`date`/a\\b/tavolenza]==]

    [==[/home/mario/Attività & Co (2024)]==]
    [==[Exec="/home/mario/Attività & Co (2024)/tavolenza"]==]
    [==[TryExec=/home/mario/Attività & Co (2024)/tavolenza]==]
)

# Reads the line of `key` in `file` into `out` (empty when missing or repeated).
function(entry_line file key out)
    file(STRINGS ${file} lines REGEX "^${key}=" ENCODING UTF-8)
    list(LENGTH lines count)
    if(count EQUAL 1)
        set(${out} "${lines}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

if(NOT VALIDATE)
    message(FATAL_ERROR "desktop-file-validate is missing: install desktop-file-utils (scripts/setup.sh does)")
endif()
file(REMOVE_RECURSE ${WORK})
set(index 0)
list(LENGTH cases length)
while(index LESS length)
    list(GET cases ${index} folder)
    math(EXPR at "${index} + 1")
    list(GET cases ${at} exec)
    math(EXPR at "${index} + 2")
    list(GET cases ${at} try_exec)
    math(EXPR index "${index} + 3")

    set(entry ${WORK}/case${index}.desktop)
    tavolenza_desktop_entry("${folder}" ${entry})
    entry_line(${entry} Exec written_exec)
    entry_line(${entry} TryExec written_try_exec)
    foreach(line exec try_exec)
        if(NOT "${written_${line}}" STREQUAL "${${line}}")
            message(SEND_ERROR "folder ${folder}: expected\n  ${${line}}\nwritten\n  ${written_${line}}")
        endif()
    endforeach()
    execute_process(COMMAND ${VALIDATE} ${entry} RESULT_VARIABLE status OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict)
    if(NOT status EQUAL 0)
        message(SEND_ERROR "folder ${folder}: desktop-file-validate refuses the entry:\n${verdict}")
    endif()
endwhile()
