enable_language(RC)

set(VELKAR_WIN_DEFINES UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX STRICT _WIN32_WINNT=0x0601 WINVER=0x0601)
# shell32 and ole32 are loaded at first use, comctl32 when the window starts (platform/shell_api.cpp): not imported.
set(VELKAR_WIN_LIBS user32 gdi32 kernel32 advapi32)

foreach(core velkar_platform_core velkar_config_viewer_core velkar_diagnosis_core velkar_command_line_core)
    target_compile_definitions(${core} PUBLIC ${VELKAR_WIN_DEFINES})
endforeach()

# Everything that talks to Windows: the thin platform layer and one library per window module.
velkar_module_library(platform ${VELKAR_WIN_LIBS})
velkar_module_library(config_viewer)
velkar_module_library(diagnosis)
velkar_module_library(command_line)

# One self-contained .exe: the C and C++ runtimes and winpthread are linked in.
set(VELKAR_STATIC_LINK -static -static-libgcc -static-libstdc++ -municode)

# The manifest, generated like velkar_version.h so that its name and version come from the project. app.rc and
# the start-up floor find it as "app.manifest" in the generated folder.
configure_file(${CMAKE_SOURCE_DIR}/app/app.manifest.in ${CMAKE_BINARY_DIR}/generated/app.manifest @ONLY)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(VelkarDiag WIN32 ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/app/app.rc)
velkar_module_uses(app APP_USES)
target_link_libraries(VelkarDiag PRIVATE ${APP_USES} velkar_warnings)
# Stripped, and no link time in the PE header, so that a release build can be repeated byte for byte.
target_link_options(VelkarDiag PRIVATE ${VELKAR_STATIC_LINK} -mwindows -s -Wl,--no-insert-timestamp)
# CMake follows an .rc's #include lines, not the files its resource statements name.
set_source_files_properties(${CMAKE_SOURCE_DIR}/app/app.rc PROPERTIES OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/generated/app.manifest)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} --codepage=65001")

if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    include(cmake/windows_tests.cmake)
endif()
