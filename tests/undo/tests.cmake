# SPDX-License-Identifier: GPL-3.0-or-later
# Undo: the pure rules, the journal on real folders, the undo of every command through the real
# window, and a rename killed in its middle then brought back by a fresh process.
kalmero_add_test(NAME test_undo_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_undo_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_undo_window
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_undo_window.cpp
    LIBS kalmero_testsupport_ui)
add_executable(undo_crash_helper ${CMAKE_CURRENT_LIST_DIR}/undo_crash_helper.cpp)
target_link_libraries(undo_crash_helper PRIVATE kalmero_testsupport_ui)
kalmero_add_test(NAME test_undo_crash
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_undo_crash.cpp
    LIBS kalmero_testsupport_ui)
target_compile_definitions(test_undo_crash PRIVATE
    UNDO_CRASH_HELPER="$<TARGET_FILE:undo_crash_helper>")
add_dependencies(test_undo_crash undo_crash_helper)
kalmero_add_test(NAME test_undo_platform
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_undo_platform.cpp
    LIBS kalmero_platform kalmero_testsupport)
