enable_language(RC)

# The Windows side's defines and system libraries, for every target that includes <windows.h>: the platform
# layer passes them on to what links it. The cores include no <windows.h> and get none of it.
# shell32 and ole32 are loaded at first use, comctl32 when the window starts (platform/shell_api.cpp, through
# platform/system_library.h): not imported.
add_library(velkar_win32 INTERFACE)
target_compile_definitions(velkar_win32 INTERFACE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX STRICT
                           _WIN32_WINNT=0x0601 WINVER=0x0601)
target_link_libraries(velkar_win32 INTERFACE user32 gdi32 kernel32 advapi32)

# Everything that talks to Windows: the thin platform layer and one library per window module.
foreach(node ${VELKAR_WINDOWS_NODES})
    velkar_module_library(${node})
endforeach()
target_link_libraries(velkar_platform PUBLIC velkar_win32)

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
