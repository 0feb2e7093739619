# SPDX-License-Identifier: GPL-3.0-or-later
# The About box: its pure rules, the registry reading over a stand-in, and the dialog itself.
kalmero_add_test(NAME test_about_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_about_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_registry
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_registry.cpp
    LIBS kalmero_platform kalmero_testsupport)
kalmero_add_test(NAME test_aboutbox
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_aboutbox.cpp
    LIBS kalmero_testsupport_ui)
