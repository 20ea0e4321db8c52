#pragma once
// A JSON text (RFC 8259) written value by value: UTF-8 without a byte-order mark, pretty-printed with a
// two-space indent, LF line ends and a final LF. Pure: no <windows.h>.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace command_line {

// A string's JSON form with its quotes: '"' and '\' escaped, the control characters U+0000 to U+001F as \b,
// \t, \n, \f, \r or \u00xx (lower-case hex), everything else as UTF-8. A lone surrogate becomes U+FFFD.
std::string JsonString(std::wstring_view text);

// The caller writes a well-formed sequence: a key before each value inside an object, none inside an array.
class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    void Key(std::wstring_view name);
    void String(std::wstring_view text);
    void Number(int64_t value);
    void Boolean(bool value);
    void Null();

    // A member of the open object, its key and its value: one overload a kind of value, an absent optional as
    // null. An object or array member is opened with its key and closed as usual.
    void Member(std::wstring_view key, std::wstring_view text) {
        Key(key);
        String(text);
    }
    void Member(std::wstring_view key, const wchar_t* text) { Member(key, std::wstring_view(text)); }
    template <typename Integer,
              std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>, int> = 0>
    void Member(std::wstring_view key, Integer value) {
        Key(key);
        Number(static_cast<int64_t>(value));
    }
    void Member(std::wstring_view key, bool value) {
        Key(key);
        Boolean(value);
    }
    void Member(std::wstring_view key, std::nullptr_t) {
        Key(key);
        Null();
    }
    template <typename T>
    void Member(std::wstring_view key, const std::optional<T>& value) {
        if (value) {
            Member(key, *value);
        } else {
            Member(key, nullptr);
        }
    }
    void BeginObject(std::wstring_view key) {
        Key(key);
        BeginObject();
    }
    void BeginArray(std::wstring_view key) {
        Key(key);
        BeginArray();
    }

    // The document so far, with its final line end; the writer is left empty.
    std::string Take();

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine();

    std::string text_;
    std::vector<bool> hasMembers_;  // one per open object or array
    bool afterKey_ = false;
};

}  // namespace command_line
