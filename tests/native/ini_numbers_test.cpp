#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "config_viewer/core/ini_numbers.h"

namespace config_viewer {
namespace {

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    return out;
}

struct BooleanCase {
    const wchar_t* text;
    bool expected;
};

TEST(IniToBoolean, AcceptsTheTrueWordsInAnyCaseWithSpacesAround) {
    const BooleanCase cases[] = {
        {L"YES", true},         {L"  yes  ", true}, {L"Y", true},    {L"true", true},   {L"T", true},
        {L"On", true},          {L"1", true},       {L"-1", true},   {L" tRuE", true},  {L"NO", false},
        {L"N", false},          {L"FALSE", false},  {L"F", false},   {L"OFF", false},   {L"0", false},
        {L"", false},           {L"   ", false},    {L"2", false},   {L"\tYES", false}, {L"YES\t", false},
        {L"yes please", false}, {L"+1", false},     {L"1.0", false}, {L"Y E S", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        const VbBool result = TextToBoolean(c.text);
        EXPECT_EQ(static_cast<bool>(result), c.expected);
        EXPECT_EQ(result.Raw(), c.expected ? -1 : 0);  // the interface's True is -1, never 1
    }
}

struct LongCase {
    const wchar_t* text;
    int32_t expected;
};

TEST(IniToLong, RoundsHalfToEvenAndReadsOnlyTheLeadingNumber) {
    const LongCase cases[] = {
        {L"2.5", 2},
        {L"3.5", 4},
        {L"-2.5", -2},
        {L"-3.5", -4},
        {L"0.5", 0},
        {L"1.5", 2},
        {L"2.4999", 2},
        {L"2.5001", 3},
        {L"-0.4", 0},
        {L"12abc", 12},
        {L"abc", 0},
        {L"", 0},
        {L"42", 42},
        {L"+7", 7},
        {L"-7", -7},
        {L"  1 2 3  ", 123},
        {L"\t4\n5", 45},
        {L"4\r5", 4},
        {L"1e3", 1000},
        {L"1E3", 1000},
        {L"1d3", 1000},
        {L"1D+2", 100},
        {L"25e-1", 2},
        {L"1e", 1},
        {L"1e+", 1},
        {L"1ex", 1},
        {L".5", 0},
        {L"-.75", -1},
        {L"1.2.3", 1},
        {L"--1", 0},
        {L"-", 0},
        {L".", 0},
        {L"4e9", 0},
        {L"2147483647", 2147483647},
        {L"-2147483648", INT32_MIN},
        {L"2147483648", 0},
        {L"-2147483649", 0},
        {L"2147483647.4", 2147483647},
        {L"2147483647.5", 0},
        {L"-2147483648.5", INT32_MIN},
        {L"1e400", 0},
        {L"&HFF", 255},
        {L"&hff", 255},
        {L"&O17", 15},
        {L"&o17", 15},
        {L"&H7FFFFFFF", 2147483647},
        {L"&HFFFFFFFF", -1},
        {L"&H80000000", INT32_MIN},
        {L"&H00000000FF", 255},
        {L"&H100000000", 0},
        {L"&O37777777777", -1},
        {L"&O40000000000", 0},
        {L"&HFFz", 255},
        {L"&O18", 1},
        {L"&H", 0},
        {L"&X1", 0},
        {L"& H 1 0", 16},
        {L"-&H10", 0},
        {L"1,5", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(TextToLong(c.text), c.expected);
    }
}

struct DoubleCase {
    const wchar_t* text;
    double expected;
};

TEST(IniToDouble, ReadsTheLeadingNumberWithAFullStopWhateverTheLocale) {
    const DoubleCase cases[] = {
        {L"1.5e2", 150.0},     {L"1,5", 1.0},         {L"1 2", 12.0},     {L"abc", 0.0},        {L"", 0.0},
        {L"-0.25", -0.25},     {L"+.5", 0.5},         {L"3.25xyz", 3.25}, {L"1.5D2", 150.0},    {L"2e-2", 0.02},
        {L"1e308", 1e308},     {L"1e309", 0.0},       {L"-1e309", 0.0},   {L"1e-400", 0.0},     {L"&HFF", 255.0},
        {L"&HFFFFFFFF", -1.0}, {L"&H1FFFFFFFF", 0.0}, {L"0.1", 0.1},      {L"\n\t 7 . 5", 7.5}, {L"12e2x", 1200.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(TextToDouble(c.text), c.expected);
    }
}

TEST(IniLeadingNumber, TellsOverflowApartFromNoNumber) {
    EXPECT_EQ(LeadingNumber(L"no number"), std::optional<double>(0.0));
    EXPECT_EQ(LeadingNumber(L"1e999"), std::nullopt);
    EXPECT_EQ(LeadingNumber(L"&H123456789"), std::nullopt);
}

TEST(IniLeadingNumber, LongDigitRunsAndExponentsStayExactEnough) {
    const std::wstring manyZeros = L"1" + std::wstring(400, L'0') + L"e-400";
    EXPECT_EQ(TextToDouble(manyZeros), 1.0);
    const std::wstring hugeExponent = L"1e" + std::wstring(50, L'9');
    EXPECT_EQ(LeadingNumber(hugeExponent), std::nullopt);
    const std::wstring tinyExponent = L"0e-" + std::wstring(50, L'9');
    EXPECT_EQ(TextToDouble(tinyExponent), 0.0);
    EXPECT_EQ(TextToLong(std::wstring(100000, L'0') + L"17"), 17);
}

}  // namespace
}  // namespace config_viewer
