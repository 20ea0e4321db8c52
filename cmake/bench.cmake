# The benchmarks (x86_64 only, run under Wine): a tool of the tests, velkar_bench, and the floor programs it
# measures against, beside VelkarDiag.exe in the build folder, where the bench finds them. Only the smoke run is
# a test.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
list(REMOVE_ITEM BENCH_SOURCES ${CMAKE_SOURCE_DIR}/tests/bench/floor_controls.cpp
     ${CMAKE_SOURCE_DIR}/tests/bench/floor_report.cpp)

# floor_controls: a maximized window with the diagnosis window's controls and styles, its manifest and its
# common-controls set-up. velkar_version_header: its folder holds the generated app.manifest.
add_executable(floor_controls WIN32 ${CMAKE_SOURCE_DIR}/tests/bench/floor_controls.cpp
               ${CMAKE_SOURCE_DIR}/tests/bench/floor_controls.rc)
target_link_libraries(floor_controls PRIVATE velkar_diagnosis_core velkar_win32 comctl32 velkar_version_header)
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/bench/floor_controls.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/app.manifest)

# floor_report: the platform calls of a full report, written to a file the program's way.
add_executable(floor_report WIN32 ${CMAKE_SOURCE_DIR}/tests/bench/floor_report.cpp
               ${CMAKE_SOURCE_DIR}/tests/bench/floor_calls.cpp)
target_link_libraries(floor_report PRIVATE velkar_core velkar_win32 shell32 ole32)

foreach(floor floor_controls floor_report)
    target_include_directories(${floor} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${floor} PRIVATE velkar_warnings)
    target_link_options(${floor} PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s)
endforeach()

add_executable(velkar_bench ${BENCH_SOURCES} ${CMAKE_SOURCE_DIR}/app/app.rc)
velkar_module_uses(tests/bench BENCH_USES)  # the test support, along the bench's row in modules.txt
target_link_libraries(velkar_bench PRIVATE ${BENCH_USES} psapi velkar_warnings)
target_link_options(velkar_bench PRIVATE ${VELKAR_STATIC_LINK})
add_dependencies(velkar_bench VelkarDiag floor_controls floor_report)

# Smoke: one run of every row at the smallest size; it passes when every row measured (the bench's exit code).
# Times never fail it.
add_test(NAME bench_smoke COMMAND velkar_bench --smoke)
set_tests_properties(bench_smoke PROPERTIES TIMEOUT 600)
