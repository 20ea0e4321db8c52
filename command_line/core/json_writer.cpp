#include "command_line/core/json_writer.h"

#include "platform/core/utf8.h"

namespace command_line {

std::string JsonString(std::wstring_view text) {
    static const char kHex[] = "0123456789abcdef";
    std::string escaped = "\"";
    size_t plainFrom = 0;
    // Runs of characters that need no escape go through ToUtf8 whole: it pairs the surrogates.
    const auto flush = [&](size_t to) {
        if (to > plainFrom) escaped += platform::ToUtf8(text.substr(plainFrom, to - plainFrom));
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const auto unit = static_cast<char32_t>(text[i]);
        if (unit >= 0x20 && unit != U'"' && unit != U'\\') continue;
        flush(i);
        plainFrom = i + 1;
        switch (unit) {
            case U'"':
                escaped += "\\\"";
                break;
            case U'\\':
                escaped += "\\\\";
                break;
            case U'\b':
                escaped += "\\b";
                break;
            case U'\t':
                escaped += "\\t";
                break;
            case U'\n':
                escaped += "\\n";
                break;
            case U'\f':
                escaped += "\\f";
                break;
            case U'\r':
                escaped += "\\r";
                break;
            default:
                escaped += "\\u00";
                escaped += kHex[unit >> 4];
                escaped += kHex[unit & 0xF];
        }
    }
    flush(text.size());
    escaped += '"';
    return escaped;
}

void JsonWriter::NewLine() {
    text_ += '\n';
    text_.append(hasMembers_.size() * 2, ' ');
}

void JsonWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (hasMembers_.empty()) return;  // the document's own value
    if (hasMembers_.back()) text_ += ',';
    hasMembers_.back() = true;
    NewLine();
}

void JsonWriter::Key(std::wstring_view name) {
    BeforeValue();
    text_ += JsonString(name);
    text_ += ": ";
    afterKey_ = true;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    hasMembers_.push_back(false);
}

void JsonWriter::Close(char bracket) {
    const bool hadMembers = hasMembers_.back();
    hasMembers_.pop_back();
    if (hadMembers) NewLine();
    text_ += bracket;
}

void JsonWriter::String(std::wstring_view text) {
    BeforeValue();
    text_ += JsonString(text);
}

void JsonWriter::Number(int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Boolean(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

std::string JsonWriter::Take() {
    std::string document = std::move(text_);
    document += '\n';
    text_.clear();
    hasMembers_.clear();
    afterKey_ = false;
    return document;
}

}  // namespace command_line
