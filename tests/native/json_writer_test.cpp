#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "command_line/core/json_writer.h"

namespace command_line {
namespace {

std::wstring Units(std::initializer_list<unsigned> units) {
    std::wstring text;
    for (unsigned unit : units) text += static_cast<wchar_t>(unit);
    return text;
}

TEST(JsonString, EscapesWhatTheRfcRequiresAndNothingElse) {
    const struct {
        const char* name;
        std::wstring text;
        std::string json;
    } cases[] = {
        {"empty", L"", "\"\""},
        {"plain", L"PATH=C:\\Windows", "\"PATH=C:\\\\Windows\""},
        {"quote and backslash", L"a\"b\\c", "\"a\\\"b\\\\c\""},
        {"short escapes", L"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
        {"NUL and other controls", Units({0x00, 0x01, 0x1B, 0x1F}), "\"\\u0000\\u0001\\u001b\\u001f\""},
        {"DEL, slash and U+2028 stay as they are", Units({0x7F, '/', 0x2028}), "\"\x7F/\xE2\x80\xA8\""},
        {"letters outside ASCII as UTF-8", L"TolvekV\u00F8rk \u03A9 \u20AC",
         "\"TolvekV\xC3\xB8rk \xCE\xA9 \xE2\x82\xAC\""},
        {"a surrogate pair is one letter", Units({0xD83D, 0xDE00}), "\"\xF0\x9F\x98\x80\""},
        {"a lone high surrogate", Units({'a', 0xD800, 'b'}),
         "\"a\xEF\xBF\xBD"
         "b\""},
        {"a lone low surrogate", Units({0xDC00}), "\"\xEF\xBF\xBD\""},
        {"a high surrogate before an escape", Units({0xD83D, '"'}), "\"\xEF\xBF\xBD\\\"\""},
        {"reversed pair", Units({0xDE00, 0xD83D}), "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"high surrogate last", Units({'x', 0xDBFF}), "\"x\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

TEST(JsonWriter, PrettyPrintsWithTwoSpacesAndEndsWithOneLineEnd) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Key(L"format");
    writer.String(L"x");
    writer.Key(L"number");
    writer.Number(-4294967296LL);
    writer.Key(L"list");
    writer.BeginArray();
    writer.Boolean(true);
    writer.Null();
    writer.BeginObject();
    writer.Key(L"k\"");
    writer.Boolean(false);
    writer.EndObject();
    writer.EndArray();
    writer.Key(L"emptyList");
    writer.BeginArray();
    writer.EndArray();
    writer.Key(L"emptyObject");
    writer.BeginObject();
    writer.EndObject();
    writer.EndObject();
    EXPECT_EQ(writer.Take(),
              "{\n"
              "  \"format\": \"x\",\n"
              "  \"number\": -4294967296,\n"
              "  \"list\": [\n"
              "    true,\n"
              "    null,\n"
              "    {\n"
              "      \"k\\\"\": false\n"
              "    }\n"
              "  ],\n"
              "  \"emptyList\": [],\n"
              "  \"emptyObject\": {}\n"
              "}\n");
    writer.BeginArray();
    writer.EndArray();
    EXPECT_EQ(writer.Take(), "[]\n");  // a taken writer starts afresh
}

TEST(JsonWriter, MembersWriteEachKindOfValueUnderItsKey) {
    JsonWriter writer;
    writer.BeginObject();
    writer.Member(L"text", L"x");
    writer.Member(L"string", std::wstring(L"y"));
    writer.Member(L"unsigned", uint32_t{4294967295u});
    writer.Member(L"int", -1);
    writer.Member(L"bool", true);  // a bool, never a number
    writer.Member(L"null", nullptr);
    writer.Member(L"some", std::optional<bool>(false));
    writer.Member(L"none", std::optional<std::wstring_view>());
    writer.BeginArray(L"list");
    writer.EndArray();
    writer.BeginObject(L"object");
    writer.Member(L"k", std::optional<std::wstring>(L"v"));
    writer.EndObject();
    writer.EndObject();
    EXPECT_EQ(writer.Take(),
              "{\n"
              "  \"text\": \"x\",\n"
              "  \"string\": \"y\",\n"
              "  \"unsigned\": 4294967295,\n"
              "  \"int\": -1,\n"
              "  \"bool\": true,\n"
              "  \"null\": null,\n"
              "  \"some\": false,\n"
              "  \"none\": null,\n"
              "  \"list\": [],\n"
              "  \"object\": {\n"
              "    \"k\": \"v\"\n"
              "  }\n"
              "}\n");
}

}  // namespace
}  // namespace command_line
