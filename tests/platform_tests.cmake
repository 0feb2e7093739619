# SPDX-License-Identifier: GPL-3.0-or-later
# Tests of the Linux services on real temporary folders.
kalmero_add_test(NAME test_linux_filesystem
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/test_linux_filesystem.cpp
    LIBS kalmero_platform kalmero_testsupport)
kalmero_add_test(NAME test_volumequestions
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/test_volumequestions.cpp
    LIBS kalmero_platform)
# The photo and music tag reader on files the test makes with Exiv2 and TagLib.
kalmero_add_test(NAME test_tag_reader
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/test_tag_reader.cpp
    LIBS kalmero_platform kalmero_testsupport_media)
