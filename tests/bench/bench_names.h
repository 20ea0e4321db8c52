#pragma once
// Names shared by the benchmark driver and the floor programs it starts.

inline constexpr const wchar_t* kFloorWindowClass = L"VelkarBenchFloorWindow";
inline constexpr const wchar_t* kProgramExe = L"VelkarDiag.exe";
inline constexpr const wchar_t* kFloorControlsExe = L"floor_controls.exe";
inline constexpr const wchar_t* kFloorReportExe = L"floor_report.exe";
