# SPDX-License-Identifier: GPL-3.0-or-later
# Viewing: the placement and property rules, and the commands driven through the main window.
kalmero_add_test(NAME test_view_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_view_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_item_properties
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_item_properties.cpp
    LIBS kalmero_platform kalmero_testsupport)
kalmero_add_test(NAME test_viewing
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_viewing.cpp
    LIBS kalmero_testsupport_ui)
# Installs into a temporary prefix and checks the layout a desktop expects.
add_test(NAME install_kalmero
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/install.sh ${CMAKE_BINARY_DIR} ${CMAKE_COMMAND})
set_tests_properties(install_kalmero PROPERTIES TIMEOUT 120)
