# Tests of the pure rules: they link kalmero_core alone.
kalmero_add_test(NAME test_app_rules
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/test_app_rules.cpp
    LIBS kalmero_core)
kalmero_add_test(NAME test_app_listing
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/app/test_app_listing.cpp
    LIBS kalmero_core)
