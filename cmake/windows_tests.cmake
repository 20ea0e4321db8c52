# Tests run only in the x86_64 build: this machine runs 64-bit Wine only.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(VELKAR_TEST_LINK -static -static-libgcc -static-libstdc++)
# The tests are held to the program's warnings.
set(VELKAR_TEST_WARNINGS -Wall -Wextra -Wpedantic)

file(GLOB SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(velkar_test_support STATIC ${SUPPORT_SOURCES})
target_include_directories(velkar_test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(velkar_test_support PUBLIC velkar_diagnosis velkar_config_viewer velkar_platform gtest shell32 ole32 uuid)
target_compile_options(velkar_test_support PRIVATE ${VELKAR_TEST_WARNINGS})

# The pure tests also run here, compiled by mingw, against the same core the program uses.
file(GLOB NATIVE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
add_executable(core_tests ${NATIVE_TEST_SOURCES})
target_link_libraries(core_tests PRIVATE velkar_core gtest gtest_main)
target_compile_options(core_tests PRIVATE ${VELKAR_TEST_WARNINGS})
target_include_directories(core_tests PRIVATE ${CMAKE_SOURCE_DIR})  # tests see every module
target_link_options(core_tests PRIVATE ${VELKAR_TEST_LINK})
add_test(NAME core_tests COMMAND core_tests)

# Platform and window tests: real API, real windows, real files and registry of the test prefix.
file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/win/*.cpp)
add_executable(win_tests ${WIN_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/app/app.rc)
# oleacc and oleaut32: the tests read controls' names as a screen reader does; the program itself imports neither.
target_link_libraries(win_tests PRIVATE velkar_test_support gtest_main oleacc oleaut32)
target_compile_options(win_tests PRIVATE ${VELKAR_TEST_WARNINGS})
target_link_options(win_tests PRIVATE ${VELKAR_TEST_LINK})
add_test(NAME win_tests COMMAND win_tests)

# End-to-end: start the real VelkarDiag.exe and drive it from outside by window messages.
file(GLOB E2E_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
add_executable(e2e_tests ${E2E_TEST_SOURCES})
target_link_libraries(e2e_tests PRIVATE velkar_test_support)
target_compile_options(e2e_tests PRIVATE ${VELKAR_TEST_WARNINGS})
target_link_options(e2e_tests PRIVATE ${VELKAR_TEST_LINK} -municode)
add_dependencies(e2e_tests VelkarDiag)
add_test(NAME e2e_tests COMMAND e2e_tests)

set_tests_properties(win_tests e2e_tests PROPERTIES TIMEOUT 900)

# The JSON documents the end-to-end tests keep (in build/x86_64/json-documents), checked on the host with a
# strict parser and Debian's python3-jsonschema against docs/*.schema.json, and compared with the texts kept
# beside them. The system python, which has the package, whatever python a PATH finds first.
add_test(NAME json_documents
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/json/check_documents.py ${CMAKE_BINARY_DIR}/json-documents
                 ${CMAKE_SOURCE_DIR}/docs)
set_tests_properties(e2e_tests PROPERTIES FIXTURES_SETUP json_documents)
set_tests_properties(json_documents PROPERTIES FIXTURES_REQUIRED json_documents)
include(cmake/bench.cmake)

# The module graph's forbidden edges. Each probe includes one header its library may reach and then one
# across a forbidden edge; building it must fail on exactly that second header.
function(velkar_layering_probe name library forbidden)
    add_library(layering_${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/layering/${name}.cpp)
    target_link_libraries(layering_${name} PRIVATE ${library})
    add_test(NAME layering_${name} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layering_${name})
    string(REPLACE "." "\\." pattern "${forbidden}")
    set_tests_properties(layering_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory")
endfunction()
velkar_layering_probe(platform_includes_window velkar_platform diagnosis/diagnosis_ids.h)
velkar_layering_probe(platform_includes_app velkar_platform app/resource.h)
velkar_layering_probe(viewer_includes_diagnosis velkar_config_viewer diagnosis/core/report.h)
velkar_layering_probe(core_includes_window velkar_diagnosis_core platform/ui.h)
velkar_layering_probe(diagnosis_includes_command_line velkar_diagnosis command_line/core/command_line.h)
# An include relative to the including file ("../diagnosis/...") would step around the include roots.
add_test(NAME layering_no_relative_includes
         COMMAND sh -c "! grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*\"\\.\\./' app platform config_viewer diagnosis command_line"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
