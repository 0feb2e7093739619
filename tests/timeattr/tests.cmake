# SPDX-License-Identifier: GPL-3.0-or-later
# Dates, times and attributes: the pure rules, the Linux file times and attributes on real
# files, and the panel and procedures driven through the main window.
kalmero_add_test(NAME test_timeattr_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_timeattr_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_timeattr_platform
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_timeattr_platform.cpp
    LIBS kalmero_platform kalmero_testsupport)
kalmero_add_test(NAME test_timeattr_window
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_timeattr_window.cpp
    LIBS kalmero_testsupport_ui)
