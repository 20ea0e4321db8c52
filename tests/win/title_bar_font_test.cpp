// The test prefix as scripts/lib.sh makes it: Wine draws the title bar's buttons with Marlett, which it finds only
// when the font is in the prefix's Fonts folder; without it the buttons of every window show letters.
#include <gtest/gtest.h>
#include <windows.h>

namespace {

int CALLBACK CountFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM counted) {
    ++*reinterpret_cast<int*>(counted);
    return 1;
}

TEST(TestPrefix, WineEnumeratesMarlettForTheTitleBarButtons) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcscpy(wanted.lfFaceName, L"Marlett");
    int families = 0;
    EnumFontFamiliesExW(screen, &wanted, CountFamily, reinterpret_cast<LPARAM>(&families), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_GT(families, 0) << "no Marlett: velkar_make_prefix copies it from fonts-wine";
}

}  // namespace
