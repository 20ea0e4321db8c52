#pragma once
#include <cstdint>
#include <string>

namespace diagnosis {

// KnownFolderId: 0..87 selects one shell known folder of the fixed table; any other value selects none.
constexpr int32_t kKnownFolderCount = 88;
constexpr int32_t kPublicDocuments = 33;
constexpr int32_t kRoamingAppData = 10;
constexpr int32_t kDocuments = 2;

// The 38-character GUID text of the table row, letter case as stored; "" outside 0..87.
std::wstring KnownFolderGUID(int32_t penKnownFolder);

}  // namespace diagnosis
