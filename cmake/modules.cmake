# The module libraries, each linked along its arrows in modules.txt, the graph's only copy. Every target includes
# from the source root ("diagnosis/core/report.h" is the real file); the `modules` test checks every #include
# against the same arrows.

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/modules.txt)
file(STRINGS ${CMAKE_SOURCE_DIR}/modules.txt VELKAR_MODULE_ROWS REGEX "^[a-z_/.]+[ \t]+->")

# The program's module libraries, named by the graph's rows: every node but the tests, the app (an executable)
# and version_header (a generated header). VELKAR_CORE_NODES are the pure ones (x/core), VELKAR_WINDOWS_NODES the rest.
set(VELKAR_CORE_NODES)
set(VELKAR_WINDOWS_NODES)
foreach(row ${VELKAR_MODULE_ROWS})
    string(REGEX MATCH "^[a-z_/.]+" node "${row}")
    if(node MATCHES "^tests/" OR node STREQUAL "app" OR node STREQUAL "version_header")
        continue()
    elseif(node MATCHES "/core$")
        list(APPEND VELKAR_CORE_NODES ${node})
    else()
        list(APPEND VELKAR_WINDOWS_NODES ${node})
    endif()
endforeach()

# velkar_module_target(node out): the library's name, velkar_<node with _ for />.
function(velkar_module_target node out)
    string(REPLACE "/" "_" target "velkar_${node}")
    set(${out} ${target} PARENT_SCOPE)
endfunction()

# velkar_module_uses(node out): the libraries the node's row points to, each named velkar_<node with _ for />.
# A file node (tests/support/lines.h, a header alone) has no library and is left out.
function(velkar_module_uses node out)
    set(found FALSE)
    set(libraries)
    foreach(row ${VELKAR_MODULE_ROWS})
        if(row MATCHES "^([a-z_/.]+)[ \t]+->([^#]*)" AND CMAKE_MATCH_1 STREQUAL node)
            set(found TRUE)
            separate_arguments(targets UNIX_COMMAND "${CMAKE_MATCH_2}")
            foreach(target ${targets})
                if(target MATCHES "\\.[a-z]+$")
                    continue()
                endif()
                velkar_module_target(${target} library)
                list(APPEND libraries ${library})
            endforeach()
        endif()
    endforeach()
    if(NOT found)
        message(FATAL_ERROR "modules.txt has no row for ${node}")
    endif()
    set(${out} ${libraries} PARENT_SCOPE)
endfunction()

# The program's warnings, for every target of the project. VELKAR_WERROR makes them errors: scripts/test.sh and the
# release check turn it on; off by default, so that a build by hand with another compiler still gives a program.
option(VELKAR_WERROR "Warnings are errors" OFF)
add_library(velkar_warnings INTERFACE)
target_compile_options(velkar_warnings INTERFACE -Wall -Wextra -Wpedantic $<$<BOOL:${VELKAR_WERROR}>:-Werror>)

# The version_header node: the generated header with the program's name and version.
add_library(velkar_version_header INTERFACE)
target_include_directories(velkar_version_header INTERFACE ${CMAKE_BINARY_DIR}/generated)

# velkar_module_library(node [library...]): velkar_<node> (diagnosis/core: velkar_diagnosis_core), a static
# library of the node folder's .cpp files, linked with what its row points to and the system libraries given.
function(velkar_module_library node)
    velkar_module_target(${node} target)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${node}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    velkar_module_uses(${node} uses)
    target_link_libraries(${target} PUBLIC ${uses} ${ARGN} PRIVATE velkar_warnings)
endfunction()

# The graph's check, fast, so it runs first in every test run; and the check's own test, which plants forbidden
# and allowed includes in a copy of the tree.
add_test(NAME modules COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/modules/check_includes.py ${CMAKE_SOURCE_DIR})
add_test(NAME modules_planted COMMAND /usr/bin/python3 ${CMAKE_SOURCE_DIR}/tests/modules/check_includes_test.py)
