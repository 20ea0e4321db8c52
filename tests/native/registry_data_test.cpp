#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/registry_data.h"

namespace platform {
namespace {

struct DataCase {
    const char* name;
    uint32_t type;
    std::vector<uint8_t> bytes;
    std::optional<std::wstring> text;
};

const DataCase kDataCases[] = {
    {"string with its NUL", kRegString, {'4', 0, '.', 0, '5', 0, 0, 0}, L"4.5"},
    {"string without NUL", kRegString, {'4', 0, '.', 0, '5', 0}, L"4.5"},
    {"string with an odd byte count drops the half character", kRegString, {'Y', 0, 'Z'}, L"Y"},
    {"string of one byte", kRegString, {'Y'}, L""},
    {"empty string, NUL only", kRegString, {0, 0}, L""},
    {"empty string, no data at all", kRegString, {}, L""},
    {"string stops at the first NUL", kRegString, {'Y', 0, 0, 0, 'N', 0, 0, 0}, L"Y"},
    {"release digits as string", kRegString, {'3', 0, '7', 0, '8', 0, '3', 0, '8', 0, '9', 0, 0, 0}, L"378389"},
    {"non-ASCII letter", kRegString, {'V', 0, 0xF8, 0x00, 0x3A, 0x04, 0, 0}, L"V\u00F8\u043A"},
    {"expandable string as stored",
     kRegExpandString,
     {'%', 0, 'W', 0, 'I', 0, 'N', 0, 'D', 0, 'I', 0, 'R', 0, '%', 0, 0, 0},
     L"%WINDIR%"},
    {"DWORD 378389", kRegDword, {0x15, 0xC6, 0x05, 0x00}, L"378389"},
    {"DWORD 0", kRegDword, {0, 0, 0, 0}, L"0"},
    {"DWORD 0xFFFFFFFF is unsigned", kRegDword, {0xFF, 0xFF, 0xFF, 0xFF}, L"4294967295"},
    {"DWORD of 2 bytes", kRegDword, {1, 0}, std::nullopt},
    {"DWORD of 8 bytes", kRegDword, {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
    {"DWORD without data", kRegDword, {}, std::nullopt},
    {"REG_NONE", 0, {'Y', 0}, std::nullopt},
    {"REG_BINARY", 3, {'Y', 0}, std::nullopt},
    {"REG_DWORD_BIG_ENDIAN", 5, {0, 0, 0, 1}, std::nullopt},
    {"REG_LINK", 6, {'Y', 0}, std::nullopt},
    {"REG_MULTI_SZ", 7, {'Y', 0, 0, 0, 0, 0}, std::nullopt},
    {"REG_QWORD", 11, {1, 0, 0, 0, 0, 0, 0, 0}, std::nullopt},
};

std::optional<RegistryValue> Value(const DataCase& c) {
    return RegistryDataValue(c.type, c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
}

TEST(RegistryDataValue, ConvertsStringsAndDwordsOnly) {
    for (const DataCase& c : kDataCases) {
        SCOPED_TRACE(c.name);
        const std::optional<RegistryValue> value = Value(c);
        EXPECT_EQ(value ? std::optional<std::wstring>(value->text) : std::nullopt, c.text);
        // Only a DWORD carries its number, the one its digits spell.
        if (value && c.type == kRegDword) {
            EXPECT_EQ(value->dword, static_cast<uint32_t>(std::stoul(value->text)));
        } else if (value) {
            EXPECT_EQ(value->dword, std::nullopt);
        }
    }
}

TEST(RegistryDataValue, LongStringWithoutNulKeepsEveryCharacter) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 100000; ++i) {
        bytes.push_back(static_cast<uint8_t>('a' + i % 26));
        bytes.push_back(0);
    }
    const std::optional<RegistryValue> value = RegistryDataValue(kRegString, bytes.data(), bytes.size());
    ASSERT_TRUE(value.has_value());
    const std::wstring* text = &value->text;
    EXPECT_EQ(text->size(), 100000u);
    EXPECT_EQ(text->substr(0, 3), L"abc");
    EXPECT_EQ(text->substr(99998), L"cd");  // 99998 % 26 == 2
}

}  // namespace
}  // namespace platform
