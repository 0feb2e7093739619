# Viewing: the full-screen view, opening, properties and help.
set(KALMERO_VIEW_PLATFORM ${CMAKE_CURRENT_LIST_DIR}/../platform/linux)
list(APPEND KALMERO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/itemurl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/propertytexts.cpp)
list(APPEND KALMERO_PLATFORM_SOURCES
    ${KALMERO_VIEW_PLATFORM}/itempropertiesreader.cpp
    ${KALMERO_VIEW_PLATFORM}/filemanagerproperties.cpp)
list(APPEND KALMERO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/form2.cpp
    ${CMAKE_CURRENT_LIST_DIR}/propertieswindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/viewing.cpp)
