#pragma once
// The .NET section of the system report: the .NET Framework 2.0, 3.0 and 3.5 versions, the 4.5 to 4.7
// release line and the installed .NET Framework 4 updates, assembled from registry values that a
// RegistryValueReader answers. Pure: no <windows.h>; the window passes a reader over the real registry.
#include <optional>
#include <string>

#include "platform/core/registry_data.h"

namespace diagnosis {

// Answers "value path -> value". A value path is "HKEY_LOCAL_MACHINE\<key path>\<value name>".
// Returns std::nullopt when the value cannot be read or its data cannot become one text.
class RegistryValueReader {
public:
    virtual ~RegistryValueReader() = default;
    virtual std::optional<platform::RegistryValue> Read(const std::wstring& valuePath) = 0;
};

inline constexpr int kDotNetVersionCount = 3;
inline constexpr int kDotNetUpdateCount = 16;

// The 20 values of the section as read (std::nullopt: not readable), in reading order.
struct DotNetFacts {
    std::optional<platform::RegistryValue> versions[kDotNetVersionCount];  // .NET Framework 2.0, 3.0, 3.5
    std::optional<platform::RegistryValue> release;                        // the 4.5 and later release number
    bool updatesInstalled[kDotNetUpdateCount] = {};                        // the marker is exactly "Y"
};

// Reads the 20 values through Read, in the order the section lists them: the three versions, the release
// number, then the 16 update markers.
DotNetFacts ReadDotNetFacts(RegistryValueReader& reader);

// The section text of GetDotNetVersion, from values already read.
std::wstring DotNetSectionText(const DotNetFacts& facts);

// The row texts of the fixed tables, for a rendering other than the report's text. `index` is the row's
// position in reading order.
const wchar_t* DotNetFrameworkName(int index);  // "2.0", "3.0", "3.5"
const wchar_t* DotNetUpdateId(int index);       // "KB2160841" ... as the report lists them
const wchar_t* DotNetUpdateProduct(int index);  // "Microsoft .NET Framework 4 Client Profile" or "... Extended"
const wchar_t* DotNetUpdateTitle(int index);    // "Security Update for ... (KB2160841)"
// The 4.x line the report shows for a release as read (compared as text), or nullptr when the table has none.
const wchar_t* DotNetReleaseLine(const std::wstring& release);

// The section text: three version lines, each ending with CR LF, then the 4.x line (when the release
// number is one the table lists) and the update list, joined as the report shows them. A value that
// cannot be read shows as its own value path. Reads 20 values, in a fixed order, on every call.
std::wstring GetDotNetVersion(RegistryValueReader& reader);

// The update list: the line texts of the installed .NET Framework 4 updates out of a fixed list of 16,
// CR LF before every line except the first row of the list; "" when none is installed. Reads 16 values.
std::wstring GetDotNetSP(RegistryValueReader& reader);

}  // namespace diagnosis
