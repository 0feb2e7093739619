# Windows, controls, the command table and the procedures.
set(KALMERO_UI_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/app/dialogs.cpp
)
