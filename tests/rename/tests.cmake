# SPDX-License-Identifier: GPL-3.0-or-later
# Renaming: the pure rules, the no-replace rename on real folders, and the change runs and
# preview driven through the real window.
kalmero_add_test(NAME test_rename_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rename_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_rename_platform
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rename_platform.cpp
    LIBS kalmero_platform kalmero_testsupport)
kalmero_add_test(NAME test_renaming
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_renaming.cpp
    LIBS kalmero_testsupport_ui)
kalmero_add_test(NAME test_rename_safety
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rename_safety.cpp
    LIBS kalmero_testsupport_ui)
# The whole-batch preview: what the run will do, row by row, and the window that shows it.
kalmero_add_test(NAME test_rename_outcome
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rename_outcome.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_batch_preview
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_batch_preview.cpp
    LIBS kalmero_testsupport_ui)
# "Renommage avancé": the templates typed into the real window, the table, the run.
kalmero_add_test(NAME test_advanced_rename
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_advanced_rename.cpp
    LIBS kalmero_testsupport_ui kalmero_testsupport_media)
