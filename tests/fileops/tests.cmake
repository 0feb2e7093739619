# SPDX-License-Identifier: GPL-3.0-or-later
# Copy, move and delete of files and folders.
kalmero_add_test(NAME test_fileops_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_fileops_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_fileops_platform
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_fileops_platform.cpp
    LIBS kalmero_platform kalmero_testsupport)
foreach(subject filecommands foldercommands)
    kalmero_add_test(NAME test_fileops_${subject}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_fileops_${subject}.cpp
        LIBS kalmero_testsupport_ui)
endforeach()
