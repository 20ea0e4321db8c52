#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include "diagnosis/folder_resolution.h"
#include "platform/shell_api.h"
#include "platform/unique.h"
#include "tests/support/encodings.h"
#include "tests/support/files.h"

namespace {

using test_support::TempFolder;
using test_support::Utf8;

std::wstring ShellPath(REFKNOWNFOLDERID id) {
    platform::UniqueCoTaskMemString path;
    if (FAILED(SHGetKnownFolderPath(id, 0, nullptr, path.Put()))) return std::wstring();
    return path.Get();
}

TEST(KnownFolder, ResolvesThePrefixFoldersWithoutTrailingBackslash) {
    const struct {
        int32_t id;
        KNOWNFOLDERID folder;
    } cases[] = {{33, FOLDERID_PublicDocuments}, {10, FOLDERID_RoamingAppData}, {2, FOLDERID_Documents}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::wstring path = diagnosis::KnownFolder(c.id);
        EXPECT_EQ(path, ShellPath(c.folder));
        ASSERT_FALSE(path.empty());
        EXPECT_NE(path.back(), L'\\');
    }
}

TEST(KnownFolder, VirtualAndOutOfRangeFoldersGiveNothing) {
    for (int32_t id : {58, 88, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(diagnosis::KnownFolder(id), L"");
    }
}

TEST(GetShortName, MissingFolderGivesNothing) {
    TempFolder folder(L"short");
    EXPECT_EQ(diagnosis::GetShortName(folder.Child(L"does not exist\\at all")), L"");
}

TEST(GetShortName, ExistingFolderGivesThePlatformsShortForm) {
    TempFolder folder(L"short");
    const std::wstring product = folder.Child(L"Tolvek Long Folder Name");
    ASSERT_TRUE(CreateDirectoryW(product.c_str(), nullptr));
    const std::wstring expected = test_support::ShortPathOf(product);
    ASSERT_FALSE(expected.empty());
    ASSERT_LE(expected.size(), 66u);
    EXPECT_EQ(diagnosis::GetShortName(product), expected) << Utf8(expected);
}

TEST(GetShortName, ProductFolderWithOslashWhereTheCodePageHasIt) {
    TempFolder folder(L"short");
    const std::wstring product = folder.Child(L"TolvekV\u00F8rk");
    ASSERT_TRUE(CreateDirectoryW(product.c_str(), nullptr)) << "needs a UTF-8 locale (LANG=C.UTF-8)";
    ASSERT_EQ(GetACP(), 1252u) << "the test prefix runs in code page 1252, which holds the letter";
    EXPECT_EQ(diagnosis::GetShortName(product), test_support::ShortPathOf(product));
}

TEST(GetShortName, CharacterOutsideTheCodePageGivesNothing) {
    TempFolder folder(L"short");
    const std::wstring product = folder.Child(L"Greek \u03A9mega");
    ASSERT_TRUE(CreateDirectoryW(product.c_str(), nullptr));
    EXPECT_EQ(diagnosis::GetShortName(product), L"");
}

TEST(GetShortName, ShortFormLongerThanTheBufferGivesNothing) {
    // Nested 8.3-legal names stay as they are, so the short form grows with the path.
    TempFolder folder(L"short");
    std::wstring path = folder.Path();
    for (int level = 0; level < 12; ++level) {
        path += L"\\LEVEL" + std::to_wstring(level);
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
    }
    ASSERT_GT(test_support::ShortPathOf(path).size(), 66u);
    EXPECT_EQ(diagnosis::GetShortName(path), L"");
}

}  // namespace
