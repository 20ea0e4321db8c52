#pragma once
// A JSON text (RFC 8259) written value by value: UTF-8 without a byte-order mark, pretty-printed with a
// two-space indent, LF line ends and a final LF. Pure: no <windows.h>.
#include <cstdint>
#include <string>
#include <string_view>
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
