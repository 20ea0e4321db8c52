# Tests run only in the x86_64 build: this machine runs 64-bit Wine only.
set(VELKAR_TEST_LINK -static -static-libgcc -static-libstdc++)
include(cmake/tests.cmake)

# The test support, velkar_tests_support: a library linked along its row in modules.txt, as the modules are.
velkar_module_library(tests/support gtest shell32 ole32 uuid)

# Platform and window tests: real API, real windows, real files and registry of the test prefix.
# oleacc and oleaut32: the tests read controls' names as a screen reader does; the program itself imports neither.
velkar_test(win_tests FOLDER win SOURCES ${CMAKE_SOURCE_DIR}/app/app.rc
            LIBRARIES velkar_tests_support gtest_main oleacc oleaut32)

# End-to-end: start the real VelkarDiag.exe and drive it from outside by window messages.
velkar_test(e2e_tests FOLDER e2e LIBRARIES velkar_tests_support)
target_link_options(e2e_tests PRIVATE -municode)
add_dependencies(e2e_tests VelkarDiag velkar_planted)

# A DLL that does nothing, which the end-to-end tests plant beside a copy of the program.
add_library(velkar_planted SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/planted/planted_dll.cpp)
set_target_properties(velkar_planted PROPERTIES PREFIX "")
target_link_options(velkar_planted PRIVATE -static-libgcc -s)

set_tests_properties(win_tests e2e_tests PROPERTIES TIMEOUT 900)

# The JSON documents the end-to-end tests keep (in build/x86_64/json-documents), checked on the host with a
# strict parser and Debian's python3-jsonschema against docs/*.schema.json, and compared with the texts kept
# beside them. The system python, which has the package, whatever python a PATH finds first.
add_test(NAME json_documents
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/json/check_documents.py ${CMAKE_BINARY_DIR}/json-documents
                 ${CMAKE_SOURCE_DIR}/docs)
set_tests_properties(e2e_tests PROPERTIES FIXTURES_SETUP json_documents)
set_tests_properties(json_documents PROPERTIES FIXTURES_REQUIRED json_documents)

# The README's jq queries (docs/fleet-queries.sh, their one copy, which the README must show verbatim) run with
# Debian's jq over the same documents gathered as one fleet, each answer checked against the documents' facts.
add_test(NAME jq_queries
         COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/json/check_queries.py ${CMAKE_BINARY_DIR}/json-documents
                 ${CMAKE_SOURCE_DIR}/docs/fleet-queries.sh ${CMAKE_SOURCE_DIR}/README.md)
set_tests_properties(jq_queries PROPERTIES FIXTURES_REQUIRED json_documents)
include(cmake/bench.cmake)

# The run and screenshot scripts' driver of the running program, linked along its row in modules.txt.
add_executable(velkar_demo ${CMAKE_SOURCE_DIR}/tests/demo/demo_driver.cpp)
velkar_module_uses(tests/demo DEMO_USES)
target_link_libraries(velkar_demo PRIVATE ${DEMO_USES} velkar_warnings)
target_link_options(velkar_demo PRIVATE ${VELKAR_STATIC_LINK})
