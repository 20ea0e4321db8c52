# Benchmarks (x86_64 only, run under Wine): velkar_bench and the floor programs it measures against. Beside
# VelkarDiag.exe in the build folder, where the bench finds them. Only the smoke run is a test.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*.cpp)
list(REMOVE_ITEM BENCH_SOURCES ${CMAKE_SOURCE_DIR}/bench/floor_window.cpp ${CMAKE_SOURCE_DIR}/bench/floor_report.cpp)

add_executable(floor_window WIN32 ${CMAKE_SOURCE_DIR}/bench/floor_window.cpp)
target_include_directories(floor_window PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(floor_window PRIVATE ${VELKAR_WIN_DEFINES})
target_link_options(floor_window PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s)

add_executable(floor_report WIN32 ${CMAKE_SOURCE_DIR}/bench/floor_report.cpp)
target_link_libraries(floor_report PRIVATE velkar_core shell32 ole32 advapi32)
target_link_options(floor_report PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s)

add_executable(velkar_bench ${BENCH_SOURCES} ${CMAKE_SOURCE_DIR}/app/app.rc)
target_link_libraries(velkar_bench PRIVATE velkar_test_support psapi)
target_link_options(velkar_bench PRIVATE ${VELKAR_STATIC_LINK})
target_compile_options(velkar_bench PRIVATE -Wall -Wextra -Wpedantic)
add_dependencies(velkar_bench VelkarDiag floor_window floor_report)

# Smoke: one run of everything at the smallest size; it passes when the table is printed. Times never fail it.
add_test(NAME bench_smoke COMMAND velkar_bench --smoke)
set_tests_properties(bench_smoke PROPERTIES TIMEOUT 600 PASS_REGULAR_EXPRESSION "\\| INI dump, 1,000 entries, 1 section, file older than 2.1 s \\|")
