#pragma once
// Unix symbolic links in the prefix's drives, which Windows itself cannot make: through Wine's Unix side.
#include <string>

namespace test_support {

// Makes a Unix symbolic link at `link` to `target` (Windows paths on the prefix's drives) with /bin/ln; Wine
// shows such a link as what it points to. The target must exist; the call returns once Windows sees the link.
// False when it could not (not under Wine, or no link within the deadline).
bool MakeUnixLink(const std::wstring& target, const std::wstring& link);
// Removes a tree with /bin/rm, so that links inside it are removed and not followed. Returns once it is gone.
bool RemoveTreeWithoutFollowingLinks(const std::wstring& path);

}  // namespace test_support
