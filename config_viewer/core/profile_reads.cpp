#include "config_viewer/core/profile_reads.h"

namespace config_viewer {

std::wstring CleanValue(std::wstring value, bool stripComments) {
    if (stripComments) {
        // No quoting or escape protects a ';': the first one always starts the comment.
        const size_t semicolon = value.find(L';');
        if (semicolon != std::wstring::npos) value.erase(semicolon);
    }
    const size_t first = value.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::wstring();
    return value.substr(first, value.find_last_not_of(L' ') - first + 1);
}

}  // namespace config_viewer
