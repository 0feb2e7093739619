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
# The program's reader loads the module it is built beside.
target_compile_definitions(test_tag_reader PRIVATE KALMERO_TAGS_MODULE="$<TARGET_FILE:kalmero_tags>")
add_dependencies(test_tag_reader kalmero_tags)
# The tag reader fed a generated corpus of broken files; under the sanitizers in CI. A huge
# allocation a broken length asks for fails as it would outside the sanitizers.
kalmero_add_test(NAME test_tag_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/platform/test_tag_fuzz.cpp
    LIBS kalmero_platform kalmero_testsupport_media)
set_tests_properties(test_tag_fuzz PROPERTIES TIMEOUT 120 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1")
