option(TAVOLENZA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors (CI builds with it)" OFF)
option(TAVOLENZA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

# Warnings and Qt defines shared by every target. Text from a char array is never taken for a
# QString without saying its encoding (QStringLiteral, QLatin1String, QString::fromUtf8).
add_library(tavolenza_common INTERFACE)
target_compile_options(tavolenza_common INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(TAVOLENZA_WARNINGS_AS_ERRORS)
    target_compile_options(tavolenza_common INTERFACE -Werror)
endif()
if(TAVOLENZA_SANITIZE)
    # Every finding stops the test that made it: no recovering after undefined behaviour.
    set(sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_compile_options(tavolenza_common INTERFACE ${sanitizer_flags})
    target_link_options(tavolenza_common INTERFACE ${sanitizer_flags})
endif()
target_compile_definitions(tavolenza_common INTERFACE
    QT_NO_CAST_FROM_ASCII
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING
    QT_USE_QSTRINGBUILDER
    QT_NO_FOREACH
    TAVOLENZA_VERSION="${PROJECT_VERSION}")

# tavolenza_add_gtest(<name> SOURCES ...): a GoogleTest binary on the core library.
function(tavolenza_add_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tavolenza_core tavolenza_common tavolenza_testing GTest::gtest GTest::gtest_main
                                          ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
    set_property(GLOBAL APPEND PROPERTY TAVOLENZA_TEST_TARGETS ${name})
endfunction()

# tavolenza_add_qtest(<name> SOURCES ...): a QtTest binary on the windows library, run offscreen.
function(tavolenza_add_qtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE tavolenza_ui tavolenza_core tavolenza_common tavolenza_testing Qt6::Test
                                          ${ARG_LIBS})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
    set_property(GLOBAL APPEND PROPERTY TAVOLENZA_TEST_TARGETS ${name})
endfunction()
