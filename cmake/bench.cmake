# Benchmarks (x86_64 only, run under Wine): velkar_bench and the floor programs it measures against. Beside
# VelkarDiag.exe in the build folder, where the bench finds them. Only the smoke run is a test.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
list(REMOVE_ITEM BENCH_SOURCES ${CMAKE_SOURCE_DIR}/bench/floor_window.cpp ${CMAKE_SOURCE_DIR}/bench/floor_report.cpp)

# floor_window: one empty maximized window. floor_controls: the same source with the diagnosis window's
# controls and styles, its manifest and its common-controls set-up.
add_executable(floor_window WIN32 ${CMAKE_SOURCE_DIR}/bench/floor_window.cpp)
target_compile_definitions(floor_window PRIVATE ${VELKAR_WIN_DEFINES} VELKAR_FLOOR_CONTROLS=0)
add_executable(floor_controls WIN32 ${CMAKE_SOURCE_DIR}/bench/floor_window.cpp ${CMAKE_SOURCE_DIR}/bench/floor_controls.rc)
target_compile_definitions(floor_controls PRIVATE ${VELKAR_WIN_DEFINES} VELKAR_FLOOR_CONTROLS=1)
# velkar_version_header: its folder holds the generated app.manifest.
target_link_libraries(floor_controls PRIVATE comctl32 velkar_version_header)
set_source_files_properties(${CMAKE_SOURCE_DIR}/bench/floor_controls.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/app.manifest)
foreach(floor floor_window floor_controls)
    target_include_directories(${floor} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${floor} PRIVATE velkar_platform_core velkar_warnings)  # the design's twips at the DPI
    target_link_options(${floor} PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s)
endforeach()

add_executable(floor_report WIN32 ${CMAKE_SOURCE_DIR}/bench/floor_report.cpp ${CMAKE_SOURCE_DIR}/bench/floor_calls.cpp)
target_include_directories(floor_report PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(floor_report PRIVATE velkar_core shell32 ole32 advapi32 velkar_warnings)
target_link_options(floor_report PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s)

add_executable(velkar_bench ${BENCH_SOURCES} ${CMAKE_SOURCE_DIR}/app/app.rc)
target_link_libraries(velkar_bench PRIVATE velkar_test_support psapi velkar_warnings)
target_link_options(velkar_bench PRIVATE ${VELKAR_STATIC_LINK})
add_dependencies(velkar_bench VelkarDiag floor_window floor_controls floor_report)

# Smoke: one run of everything at the smallest size; it passes when the table is printed. Times never fail it.
add_test(NAME bench_smoke COMMAND velkar_bench --smoke)
set_tests_properties(bench_smoke PROPERTIES TIMEOUT 600 PASS_REGULAR_EXPRESSION
                     "\\| INI dump, 1,000 entries, 1 section, file older than 2.1 s \\(floor: the same calls, then the text placed")
