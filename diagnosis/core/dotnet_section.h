#pragma once
// The .NET section of the system report: the .NET Framework 2.0, 3.0 and 3.5 versions, the 4.5 to 4.7
// release line and the installed .NET Framework 4 updates, assembled from registry values that a
// RegistryValueReader answers. Pure: no <windows.h>; the window passes a reader over the real registry.
#include <optional>
#include <string>

namespace diagnosis {

// Answers "value path -> data as text". A value path is "HKEY_LOCAL_MACHINE\<key path>\<value name>".
// Returns std::nullopt when the value cannot be read or its data cannot become one text.
class RegistryValueReader {
public:
    virtual ~RegistryValueReader() = default;
    virtual std::optional<std::wstring> Read(const std::wstring& valuePath) = 0;
};

// The section text: three version lines, each ending with CR LF, then the 4.x line (when the release
// number is one the table lists) and the update list, joined as the report shows them. A value that
// cannot be read shows as its own value path. Reads 20 values, in a fixed order, on every call.
std::wstring GetDotNetVersion(RegistryValueReader& reader);

// The update list: the line texts of the installed .NET Framework 4 updates out of a fixed list of 16,
// CR LF before every line except the first row of the list; "" when none is installed. Reads 16 values.
std::wstring GetDotNetSP(RegistryValueReader& reader);

}  // namespace diagnosis
