# Pure rules: Qt6::Core only, no I/O, no clock reads.
set(KALMERO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/app/apperror.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/errorcatalogue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/namesplit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/attributetable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/previewplacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/filepattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/naturalorder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/modelists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/statustexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/twips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/picturename.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/pathjoin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/filelisting.cpp
    ${CMAKE_CURRENT_LIST_DIR}/app/drivetext.cpp
)
