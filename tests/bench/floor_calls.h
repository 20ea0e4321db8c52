#pragma once
// The report's floor: the platform calls a full report makes, written plainly, and the one text they join into,
// for floor_report.exe and for the report click's floor in velkar_bench. No program code here but its pure cores,
// called openly: the report's fixed texts, its known folders and the probe's file name, the registry data's
// conversion, and the .NET section over these registry reads, so that both sides read the same 20 values in the same
// order.
#include <optional>
#include <string>

#include "platform/core/registry_data.h"

namespace bench {

// CLSIDFromString, then SHGetKnownFolderPath; "" when either fails.
std::wstring KnownFolderPath(const wchar_t* guidText);
// GetShortPathNameA into a 67-byte buffer; "" when it fails or does not fit.
std::wstring ShortPath(const std::wstring& path);
// Creates the probe's file (diagnosis::kProbeFileName) in the folder as the program's probe does (removed when
// its handle closes).
bool Probe(const std::wstring& folder);
// One value under HKEY_LOCAL_MACHINE in the 32-bit view, by its full path, as platform::RegistryDataValue
// makes it of the data read.
std::optional<platform::RegistryValue> RegistryValueAt(const std::wstring& valuePath);

// The report's three known folders (the program's table, by their GUID texts), the three again in their short
// forms, a probe in each of the six, the environment block and the .NET section, joined line by line: what a full
// report reads, and nothing else.
std::wstring FloorReportText();

}  // namespace bench
