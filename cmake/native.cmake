# Host build of the pure core: its tests under AddressSanitizer and UBSan, and the libFuzzer targets.
set(VELKAR_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
foreach(core velkar_platform_core velkar_config_viewer_core velkar_diagnosis_core velkar_command_line_core)
    target_compile_options(${core} PRIVATE ${VELKAR_SANITIZE})
    target_link_options(${core} PUBLIC ${VELKAR_SANITIZE})
endforeach()

set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(core_tests ${NATIVE_TEST_SOURCES})
target_compile_options(core_tests PRIVATE ${VELKAR_SANITIZE} -Wall -Wextra -Wpedantic)
target_link_libraries(core_tests PRIVATE velkar_core gtest gtest_main)
target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR})  # tests see every module
add_test(NAME core_tests COMMAND core_tests)

# Each tests/fuzz/<name>.cpp is one libFuzzer target; ctest runs it for a bounded time and replays its corpus.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    set(FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test run")
    file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
    foreach(source ${FUZZ_SOURCES})
        get_filename_component(name ${source} NAME_WE)
        file(GLOB CORE_SOURCES_FOR_FUZZ CONFIGURE_DEPENDS
            ${CMAKE_SOURCE_DIR}/command_line/core/*.cpp
            ${CMAKE_SOURCE_DIR}/diagnosis/core/*.cpp
            ${CMAKE_SOURCE_DIR}/config_viewer/core/*.cpp
            ${CMAKE_SOURCE_DIR}/platform/core/*.cpp)
        add_executable(${name} ${source} ${CORE_SOURCES_FOR_FUZZ})
        target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
        target_compile_options(${name} PRIVATE -Wall -Wextra -Wpedantic -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
        add_test(NAME ${name}
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                    ${CMAKE_SOURCE_DIR}/scripts/run-fuzzer.sh $<TARGET_FILE:${name}> ${corpus} ${FUZZ_SECONDS}
                    ${CMAKE_BINARY_DIR}/fuzz-artifacts/${name})
    endforeach()
endif()
