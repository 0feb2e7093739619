# SPDX-License-Identifier: GPL-3.0-or-later
# Undo: the pure rules, the journal on real folders, the undo of every command through the real
# window, and a rename killed in its middle then brought back by a fresh process.
kalmero_add_test(NAME test_undo_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_undo_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_undo_window
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_undo_window.cpp
    LIBS kalmero_testsupport_ui)
