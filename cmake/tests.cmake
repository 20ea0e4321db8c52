# GoogleTest from the Debian sources, the test-program maker and the pure tests: shared by the native build and
# the x86_64 build, which runs them under Wine against the same cores.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# velkar_test(name FOLDER folder [SOURCES file...] LIBRARIES library...): a test program of the .cpp files of
# tests/<folder> and the files given, held to the program's warnings and run by ctest. VELKAR_TEST_LINK holds the
# build's link options for test programs.
function(velkar_test name)
    cmake_parse_arguments(PARSE_ARGV 1 test "" "FOLDER" "SOURCES;LIBRARIES")
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${test_FOLDER}/*.cpp)
    add_executable(${name} ${sources} ${test_SOURCES})
    target_link_libraries(${name} PRIVATE ${test_LIBRARIES} velkar_warnings)
    target_link_options(${name} PRIVATE ${VELKAR_TEST_LINK})
    add_test(NAME ${name} COMMAND ${name})
endfunction()

velkar_test(core_tests FOLDER native LIBRARIES velkar_core gtest gtest_main)
