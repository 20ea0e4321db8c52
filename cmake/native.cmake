# The layout of every tracked C++ file against .clang-format, by Debian's clang-format: a script, so that
# scripts/test.sh runs it, with the module graph's check, before anything is built.
add_test(NAME format COMMAND ${CMAKE_SOURCE_DIR}/tests/format/check_format.sh ${CMAKE_SOURCE_DIR})

# Host build of the pure core: its tests under AddressSanitizer and UBSan, and the libFuzzer targets.
set(VELKAR_SANITIZE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
foreach(core ${VELKAR_CORES})
    target_compile_options(${core} PRIVATE ${VELKAR_SANITIZE})
    target_link_options(${core} PUBLIC ${VELKAR_SANITIZE})
endforeach()

include(cmake/tests.cmake)
target_compile_options(core_tests PRIVATE ${VELKAR_SANITIZE})

# Each tests/fuzz/<name>.cpp is one libFuzzer target, linked with the cores; ctest runs it for a bounded time and
# replays its corpus. The cores carry libFuzzer's coverage instrumentation (fuzzer-no-link) so that it guides the
# fuzzers through their code; in core_tests the sanitizer runtime's default hooks take it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    foreach(core ${VELKAR_CORES})
        target_compile_options(${core} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
    set(FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs in the test run")
    file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
    foreach(source ${FUZZ_SOURCES})
        get_filename_component(name ${source} NAME_WE)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE velkar_core velkar_warnings)
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -g)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
        set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
        add_test(NAME ${name}
            COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
                    ${CMAKE_SOURCE_DIR}/scripts/run-fuzzer.sh $<TARGET_FILE:${name}> ${corpus} ${FUZZ_SECONDS}
                    ${CMAKE_BINARY_DIR}/fuzz-artifacts/${name})
    endforeach()
endif()
