# Renaming: the name and extension rules (core), the no-replace rename (platform), the change
# runs, the panel reset and the preview window (ui).
list(APPEND KALMERO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/filenametext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/datetimepieces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runningnumber.cpp
    ${CMAKE_CURRENT_LIST_DIR}/casechange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/namemode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/extensionmode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/namechange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/renamefailures.cpp
)
list(APPEND KALMERO_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/folderrenamer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/renamefile.cpp
)
list(APPEND KALMERO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/renaming.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form3.cpp
)
