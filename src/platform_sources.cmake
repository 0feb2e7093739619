# Service interfaces and their Linux implementation.
set(KALMERO_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/platform/filesystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/clock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/linux/linuxfilesystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/linux/dosattributes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/linux/xattrat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/linux/noreplacerename.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/linux/mountedvolumes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/platform/linux/systemclock.cpp
)
