# SPDX-License-Identifier: GPL-3.0-or-later
# Tests that drive the real main window through its controls, with scripted dialogs and a fixed
# clock.
kalmero_add_test(NAME test_mainwindow
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/window/test_mainwindow.cpp
    LIBS kalmero_testsupport_ui)
foreach(subject browsing selection shownfolder)
    kalmero_add_test(NAME test_${subject}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/browse/test_${subject}.cpp
        LIBS kalmero_testsupport_ui)
endforeach()
