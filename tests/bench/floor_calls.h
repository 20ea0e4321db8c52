#pragma once
// The report's floor: the platform calls a full report makes, written plainly, and the one text they join into,
// for floor_report.exe and for the report click's floor in velkar_bench. No program code here but its pure cores,
// called openly: the report's fixed texts, the registry data's conversion, and the .NET section over these
// registry reads, so that both sides read the same 20 values in the same order.
#include <optional>
#include <string>

#include "platform/core/registry_data.h"

namespace bench {

// The three known folders of the report, by the GUID text the program resolves them from.
inline constexpr const wchar_t* kFolderGuids[] = {
    L"{ED4824AF-DCE4-45A8-81E2-FC7965083634}",  // Public Documents
    L"{3EB685DB-65F9-4CF6-A03A-E3EF65729F3D}",  // roaming application data
    L"{FDD39AD0-238F-46AF-ADB4-6C85480369C7}",  // Documents
};

// CLSIDFromString, then SHGetKnownFolderPath; "" when either fails.
std::wstring KnownFolderPath(const wchar_t* guidText);
// GetShortPathNameA into a 67-byte buffer; "" when it fails or does not fit.
std::wstring ShortPath(const std::wstring& path);
// Creates "file.txt" in the folder as the program's probe does (removed when its handle closes).
bool Probe(const std::wstring& folder);
// One value under HKEY_LOCAL_MACHINE in the 32-bit view, by its full path, as platform::RegistryDataValue
// makes it of the data read.
std::optional<platform::RegistryValue> RegistryValueAt(const std::wstring& valuePath);

// The three known folders, the three again in their short forms, a probe in each of the six, the environment
// block and the .NET section, joined line by line: what a full report reads, and nothing else.
std::wstring FloorReportText();

}  // namespace bench
