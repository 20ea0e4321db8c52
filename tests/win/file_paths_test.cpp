#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "diagnosis/core/known_folder_table.h"
#include "platform/file_system.h"
#include "platform/shell_api.h"
#include "tests/support/files.h"
#include "tests/support/import_hook.h"

namespace {

using GetFileAttributesFn = decltype(&::GetFileAttributesW);
GetFileAttributesFn g_getFileAttributes = nullptr;

// Windows without the long-path opt-in refuses the plain form of a path of MAX_PATH characters or more; Wine
// takes it. The hook gives the refusal Windows gives, so the test sees what the program does there.
DWORD WINAPI RefusingLongPlainPaths(LPCWSTR path) {
    const std::wstring text(path);
    if (text.size() >= MAX_PATH && text.rfind(L"\\\\?\\", 0) != 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return g_getFileAttributes(path);
}

TEST(IsExistingFolder, TellsFoldersFromFilesAndMissingNamesAtAnyLength) {
    test_support::TempFolder root(L"folder-check");
    std::wstring deep = root.Path();
    while (deep.size() < MAX_PATH + 20) {
        deep += L"\\" + std::wstring(50, L'd');
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr));
    }
    test_support::WriteBytes(root.Child(L"file.txt"), "x");
    const struct {
        const char* name;
        std::wstring path;
        bool folder;
    } cases[] = {
        {"folder", root.Path(), true},
        {"file", root.Child(L"file.txt"), false},
        {"missing", root.Child(L"missing"), false},
        {"folder of 260 characters or more", deep, true},
        {"missing beyond MAX_PATH", deep + L"\\missing", false},
    };
    test_support::ImportHook hook("kernel32.dll", "GetFileAttributesW",
                                  reinterpret_cast<void*>(&RefusingLongPlainPaths));
    ASSERT_TRUE(hook.Installed());
    g_getFileAttributes = reinterpret_cast<GetFileAttributesFn>(hook.Original());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::IsExistingFolder(c.path), c.folder);
    }
    test_support::RemoveTree(L"\\\\?\\" + root.Child(std::wstring(50, L'd')));
}

TEST(KnownFolderPath, KeepsTheShellsCodeWhenThereIsNoPath) {
    const platform::Outcome<std::wstring> documents = platform::KnownFolderPath(diagnosis::KnownFolderGUID(2).c_str());
    ASSERT_TRUE(documents);
    EXPECT_EQ(documents.error.Hresult(), 0);
    EXPECT_FALSE(documents.value->empty());
    const struct {
        const char* name;
        std::wstring guidText;
    } failures[] = {
        {"virtual folder, no path", diagnosis::KnownFolderGUID(58)},
        {"not a GUID", L"{not a GUID}"},
        {"no known folder of that GUID", L"{00000000-0000-0000-0000-000000000001}"},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.name);
        const platform::Outcome<std::wstring> path = platform::KnownFolderPath(c.guidText.c_str());
        EXPECT_FALSE(path);
        EXPECT_TRUE(FAILED(path.error.Hresult())) << std::hex << path.error.Hresult();
    }
}

}  // namespace
