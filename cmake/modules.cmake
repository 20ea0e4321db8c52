# The module graph, enforced by the compiler. A module's headers are reachable only through an include root
# of its own (build/include-roots/<module>/<module> links to the source folder), and a target gets the roots
# of exactly the modules it links. An include across an edge the links do not state fails to compile:
#   platform        <- nothing of the program
#   config_viewer   <- platform
#   diagnosis       <- platform, config_viewer (its Tools menu opens the viewer)
#   command_line    <- platform, config_viewer, diagnosis (it writes their report and dump)
#   app             <- all four

function(velkar_module_root module out)
    set(root ${CMAKE_BINARY_DIR}/include-roots/${module})
    if(NOT EXISTS ${root}/${module})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${module} ${root}/${module} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# The generated header with the program's name and version.
add_library(velkar_identity INTERFACE)
target_include_directories(velkar_identity INTERFACE ${CMAKE_BINARY_DIR}/generated)

set(VELKAR_WARNINGS -Wall -Wextra -Wpedantic)

# velkar_module_library(target sources_folder module [dependency...]): a static library of the .cpp files of
# one folder of the module (<module>/core for its pure code, <module> for its Windows code).
function(velkar_module_library target folder module)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    add_library(${target} STATIC ${sources})
    velkar_module_root(${module} root)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${ARGN})
    target_compile_options(${target} PRIVATE ${VELKAR_WARNINGS})
endfunction()

function(velkar_core_library target module)
    velkar_module_library(${target} ${module}/core ${module} ${ARGN})
endfunction()

function(velkar_window_library target module)
    velkar_module_library(${target} ${module} ${module} ${ARGN})
endfunction()
