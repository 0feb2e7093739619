# Dates, times and attributes: the pure rules, the Linux file times, the panel and procedures.
list(APPEND KALMERO_CORE_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/timetexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/settime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/attributerules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../app/dosattribrecord.cpp
)
list(APPEND KALMERO_PLATFORM_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/linux/filetimes.cpp
)
list(APPEND KALMERO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/timepanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/timechange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/attributechange.cpp
)
