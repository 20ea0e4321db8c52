#include "config_viewer/core/ini_numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace config_viewer {

namespace {

// Walks a text as if spaces, tabs and line feeds had been removed from it, without copying it.
class Cursor {
public:
    explicit Cursor(std::wstring_view text) : text_(text) { Skip(); }
    wchar_t Peek() const { return pos_ < text_.size() ? text_[pos_] : L'\0'; }
    void Next() {
        ++pos_;
        Skip();
    }

private:
    void Skip() {
        while (pos_ < text_.size() && (text_[pos_] == L' ' || text_[pos_] == L'\t' || text_[pos_] == L'\n')) ++pos_;
    }
    std::wstring_view text_;
    size_t pos_ = 0;
};

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int DigitValue(wchar_t c, int radix) {
    int value = -1;
    if (c >= L'0' && c <= L'9') value = c - L'0';
    if (c >= L'A' && c <= L'F') value = c - L'A' + 10;
    if (c >= L'a' && c <= L'f') value = c - L'a' + 10;
    return value < radix ? value : -1;
}

// "&H..." or "&O...", cursor just after the '&'.
std::optional<double> RadixNumber(Cursor& cursor) {
    const wchar_t kind = cursor.Peek();
    int radix = 0;
    if (kind == L'H' || kind == L'h') radix = 16;
    if (kind == L'O' || kind == L'o') radix = 8;
    if (radix == 0) return 0.0;
    cursor.Next();
    uint64_t pattern = 0;
    for (int digit = DigitValue(cursor.Peek(), radix); digit >= 0; digit = DigitValue(cursor.Peek(), radix)) {
        pattern = pattern * static_cast<unsigned>(radix) + static_cast<unsigned>(digit);
        if (pattern > UINT32_MAX) return std::nullopt;  // more than 32 bits: no 32-bit pattern holds it
        cursor.Next();
    }
    return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(pattern)));
}

void AppendDigits(Cursor& cursor, std::string& out) {
    while (IsDigit(cursor.Peek())) {
        out += static_cast<char>(cursor.Peek());
        cursor.Next();
    }
}

// Sign, digits, decimal part, exponent. The digits are gathered into the C form that std::from_chars reads,
// which never consults the locale (strtod would take ',' as the decimal point in some locales).
std::optional<double> DecimalNumber(Cursor& cursor) {
    std::string number;
    if (cursor.Peek() == L'+' || cursor.Peek() == L'-') {
        if (cursor.Peek() == L'-') number += '-';
        cursor.Next();
    }
    const size_t mantissaStart = number.size();
    AppendDigits(cursor, number);
    bool hasDigits = number.size() > mantissaStart;
    if (cursor.Peek() == L'.') {
        number += '.';
        cursor.Next();
        const size_t fractionStart = number.size();
        AppendDigits(cursor, number);
        hasDigits = hasDigits || number.size() > fractionStart;
    }
    if (!hasDigits) return 0.0;

    const wchar_t marker = cursor.Peek();
    if (marker == L'E' || marker == L'e' || marker == L'D' || marker == L'd') {
        // The exponent counts only when a digit follows the letter (and its sign); otherwise the number
        // ends before the letter. The cursor may run ahead here: nothing reads after the number.
        cursor.Next();
        std::string exponent = "e";
        if (cursor.Peek() == L'+' || cursor.Peek() == L'-') {
            exponent += static_cast<char>(cursor.Peek());
            cursor.Next();
        }
        if (IsDigit(cursor.Peek())) {
            AppendDigits(cursor, exponent);
            number += exponent;
        }
    }

    double value = 0.0;
    const char* first = number.data();
    const char* last = number.data() + number.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> LeadingNumber(std::wstring_view text) {
    Cursor cursor(text);
    if (cursor.Peek() == L'&') {
        cursor.Next();
        return RadixNumber(cursor);
    }
    return DecimalNumber(cursor);
}

double TextToDouble(std::wstring_view text) { return LeadingNumber(text).value_or(0.0); }

int32_t TextToLong(std::wstring_view text) {
    const std::optional<double> number = LeadingNumber(text);
    if (!number) return 0;
    // Round half to even by hand: std::nearbyint would depend on the floating-point environment's mode.
    double rounded = std::floor(*number);
    const double fraction = *number - rounded;  // exact for every double
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
    if (rounded < -2147483648.0 || rounded > 2147483647.0) return 0;
    return static_cast<int32_t>(rounded);
}

VbBool TextToBoolean(std::wstring_view text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    const size_t first = upper.find_first_not_of(L' ');
    if (first == std::wstring::npos) return VbBool::False();
    const std::wstring_view trimmed = std::wstring_view(upper).substr(first, upper.find_last_not_of(L' ') - first + 1);
    for (const wchar_t* word : {L"YES", L"Y", L"TRUE", L"T", L"ON", L"1", L"-1"}) {
        if (trimmed == word) return VbBool::True();
    }
    return VbBool::False();
}

}  // namespace config_viewer
