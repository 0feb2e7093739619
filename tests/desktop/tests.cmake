# SPDX-License-Identifier: GPL-3.0-or-later
# Typing, keys and the accessibility tree on a real X server: each program runs in the private
# desktop session of xsession.sh, which skips it (77) where Xvfb, xdotool or D-Bus is missing.
foreach(subject keyboard accessibility advancedrename)
    set(target test_desktop_${subject})
    add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${target}.cpp
        ${CMAKE_CURRENT_LIST_DIR}/realdesktop.cpp)
    target_link_libraries(${target} PRIVATE kalmero_testsupport_ui Qt6::Test)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    # The program's own tag reader, which loads the module built beside it.
    target_compile_definitions(${target} PRIVATE
        KALMERO_ATSPI_TREE="${CMAKE_CURRENT_LIST_DIR}/atspitree.py"
        KALMERO_TAGS_MODULE="$<TARGET_FILE:kalmero_tags>")
    add_dependencies(${target} kalmero_tags)
    set(session ${CMAKE_CURRENT_LIST_DIR}/xsession.sh)
    if(subject STREQUAL accessibility)
        set(session ${session} --atspi)
    endif()
    add_test(NAME ${target} COMMAND ${session} $<TARGET_FILE:${target}>)
    set_tests_properties(${target} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300
        ENVIRONMENT "LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=0")
endforeach()
