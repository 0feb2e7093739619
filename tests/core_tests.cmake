# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the pure rules: they link kalmero_core alone.
foreach(subject rules listing filetable)
    kalmero_add_test(NAME test_common_${subject}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/test_common_${subject}.cpp
        LIBS kalmero_core)
endforeach()
kalmero_add_test(NAME test_undo_journal
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/core/test_undo_journal.cpp
    LIBS kalmero_core)
# Name templates, find and replace and the safety of new names ("Renommage avancé").
kalmero_add_test(NAME test_rename_templates
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/rename/test_rename_templates.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_rename_findreplace
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/rename/test_rename_findreplace.cpp
    LIBS kalmero_core)
