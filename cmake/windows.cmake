enable_language(RC)

set(VELKAR_WIN_DEFINES UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX STRICT _WIN32_WINNT=0x0601 WINVER=0x0601)
# shell32 and ole32 are loaded at first use, comctl32 when the window starts (platform/shell_api.cpp): not imported.
set(VELKAR_WIN_LIBS user32 gdi32 kernel32 advapi32)

foreach(core velkar_platform_core velkar_config_viewer_core velkar_diagnosis_core velkar_command_line_core)
    target_compile_definitions(${core} PUBLIC ${VELKAR_WIN_DEFINES})
endforeach()

# Everything that talks to Windows: the thin platform layer and one library per window module.
velkar_window_library(velkar_platform platform velkar_platform_core ${VELKAR_WIN_LIBS})
velkar_window_library(velkar_config_viewer config_viewer velkar_config_viewer_core velkar_platform)
velkar_window_library(velkar_diagnosis diagnosis velkar_diagnosis_core velkar_platform velkar_config_viewer
                      velkar_identity)
velkar_window_library(velkar_command_line command_line velkar_command_line_core velkar_platform velkar_config_viewer
                      velkar_diagnosis velkar_identity)

# The link half of the module graph: every object of each module's library, linked with only the libraries that
# module states. A call across an edge it does not state is an unresolved symbol here, and the build fails.
foreach(library velkar_platform_core velkar_config_viewer_core velkar_diagnosis_core velkar_command_line_core
                velkar_platform velkar_config_viewer velkar_diagnosis velkar_command_line)
    add_executable(link_check_${library} ${CMAKE_SOURCE_DIR}/cmake/link_check.cpp)
    target_link_libraries(link_check_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endforeach()

# One self-contained .exe: the C and C++ runtimes and winpthread are linked in.
set(VELKAR_STATIC_LINK -static -static-libgcc -static-libstdc++ -municode)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(VelkarDiag WIN32 ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/app/app.rc)
target_link_libraries(VelkarDiag PRIVATE velkar_command_line velkar_diagnosis velkar_config_viewer velkar_platform
                      velkar_identity)
target_include_directories(VelkarDiag PRIVATE ${CMAKE_SOURCE_DIR}/app)
# Stripped, and no link time in the PE header, so that a release build can be repeated byte for byte.
target_link_options(VelkarDiag PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s -Wl,--no-insert-timestamp)
target_compile_options(VelkarDiag PRIVATE ${VELKAR_WARNINGS})
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/app.rc PROPERTIES
    OBJECT_DEPENDS "${CMAKE_SOURCE_DIR}/app/app.manifest;${CMAKE_SOURCE_DIR}/app/resource.h;${CMAKE_SOURCE_DIR}/diagnosis/diagnosis.rc;${CMAKE_SOURCE_DIR}/diagnosis/diagnosis_ids.h;${CMAKE_SOURCE_DIR}/config_viewer/config_viewer.rc;${CMAKE_SOURCE_DIR}/config_viewer/viewer_ids.h;${CMAKE_BINARY_DIR}/generated/velkar_version.h")
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} --codepage=65001")

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    include(cmake/windows_tests.cmake)
endif()
