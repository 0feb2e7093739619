# Tests that drive the real Form1 through its controls, with scripted dialogs and a fixed clock.
foreach(subject mainwindow browsing selection shownfolder)
    kalmero_add_test(NAME test_${subject}
        SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/test_${subject}.cpp
        LIBS kalmero_testsupport_ui)
endforeach()
