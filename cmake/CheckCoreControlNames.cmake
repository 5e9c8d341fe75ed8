# Fails when a file of the core library names a window control or a window: a quoted identifier
# that starts with a control prefix (txt, mem, lbl, chk, cmd, opt, img) or a window prefix (Tfrm,
# frm) and goes on with a capital. The core reads records by their field names; the windows map
# fields to their controls. The printed page layouts under documents/ keep the object names they
# were designed with (txtTitolo, imgLogo), which are page objects, not controls. Run as a test:
#   cmake -DCORE_DIR=<src/core> -P CheckCoreControlNames.cmake
file(GLOB_RECURSE sources "${CORE_DIR}/*.h" "${CORE_DIR}/*.cpp")
set(offences "")
foreach(source IN LISTS sources)
    file(RELATIVE_PATH where "${CORE_DIR}" "${source}")
    if(where MATCHES "^documents/")
        set(pattern "\"(lbl|chk|cmd|opt|mem|Tfrm|frm)[A-Z][A-Za-z0-9_]*")
    else()
        set(pattern "\"(txt|mem|lbl|chk|cmd|opt|img|Tfrm|frm)[A-Z][A-Za-z0-9_]*")
    endif()
    file(STRINGS "${source}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
        string(REGEX MATCH "${pattern}" name "${line}")
        list(APPEND offences "src/core/${where}: ${name}\"")
    endforeach()
endforeach()
if(offences)
    list(JOIN offences "\n  " listed)
    message(FATAL_ERROR "The core library names window controls:\n  ${listed}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} core files name no window control")
