# The About box and its registry-style value reading.
list(APPEND KALMERO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/registrypath.cpp
    ${CMAKE_CURRENT_LIST_DIR}/registrytexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/systemidentity.cpp)
list(APPEND KALMERO_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/registryreader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sysinfolauncher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/linuxregistry.cpp)
list(APPEND KALMERO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/clickablelabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/frmabout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/aboutbox.cpp)
