# Copy, move and delete of files and folders, the folder picker and the shell routines.
list(APPEND KALMERO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/freespacerule.cpp
    ${CMAKE_CURRENT_LIST_DIR}/folderrules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/shellmessages.cpp
)
list(APPEND KALMERO_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/filetransfer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/foldertree.cpp
)
list(APPEND KALMERO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/module1.cpp
    ${CMAKE_CURRENT_LIST_DIR}/filetransfers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/foldercommands.cpp
)
