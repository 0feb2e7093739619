# SPDX-License-Identifier: GPL-3.0-or-later
# Random batches of every command through the real window, with the data-safety property
# checked after each. KALMERO_SAFETY_SEEDS, KALMERO_SAFETY_BATCHES and KALMERO_SAFETY_FIRST_SEED
# widen the run; long-run.sh plays many seeds.
kalmero_add_test(NAME test_safety_random
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_safety_random.cpp
            ${CMAKE_CURRENT_LIST_DIR}/safetytree.cpp
            ${CMAKE_CURRENT_LIST_DIR}/safetysnapshot.cpp
            ${CMAKE_CURRENT_LIST_DIR}/safetychecker.cpp
            ${CMAKE_CURRENT_LIST_DIR}/safetyrunner.cpp
    LIBS kalmero_testsupport_ui)
