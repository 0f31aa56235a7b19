// Reading the fields of a list and writing the numbers of a result row.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/core/numbertext.h"

namespace elcal {

// A number as the lists write it: an optional sign, digits with an optional
// decimal point, an optional exponent ("12", "-.5", "1e3"); blanks around it
// are allowed, thousands separators are not (so "1,5" is never read as 15).
std::optional<double> parseNumber(std::string_view text);

// The same, telling a number beyond the range of a double ("1e400") from a
// text that is no number.
enum class NumberReading { Number, NotNumber, OutOfRange };
NumberReading readFullNumber(std::string_view text, double& value);
// The same, at once for the digits with an optional point most fields are.
inline NumberReading readNumber(std::string_view text, double& value)
{
    static constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (text.empty() || text.size() > 9)
        return readFullNumber(text, value);
    unsigned long whole = 0;
    int digits = 0, point = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            whole = whole * 10 + unsigned(c - '0');
            ++digits;
        } else if (c == '.' && point < 0) {
            point = int(i);
        } else {
            return readFullNumber(text, value);
        }
    }
    if (digits == 0)
        return NumberReading::NotNumber;
    // Both exact: the one division rounds correctly (a whole number needs none).
    value = point < 0 ? double(whole) : double(whole) / powers[int(text.size()) - 1 - point];
    return NumberReading::Number;
}

// Blanks and tabs removed at both ends.
inline std::string_view trim(std::string_view text)
{
    std::size_t first = 0, end = text.size();
    while (first < end && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (end > first && (text[end - 1] == ' ' || text[end - 1] == '\t'))
        --end;
    return text.substr(first, end - first);
}

// Sets `out` to `text` (no part of out): resized, then the bytes copied as
// blocks of a fixed size the compiler inlines; cheaper than assign, which
// guards against aliasing and calls memcpy, for the short texts of cells.
inline void setText(std::string& out, std::string_view text)
{
    const std::size_t n = text.size();
    out.resize(n);
    char* const to = out.data();
    const char* const from = text.data();
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {  // 1 to 3 bytes: the first, the middle and the last
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Equal but for the case of ASCII letters.
inline bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool isValidUtf8(std::string_view text);
// The same, quick for the plain ASCII most fields are.
inline bool isValidUtf8Quick(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return isValidUtf8(text);
    return true;
}

// A field value as a message quotes it: in double quotes, control
// characters as blanks, cut after 40 characters; bytes that are no UTF-8
// as \xNN, and the invisible controls of UTF-8 (C1, bidirectional
// overrides, line and paragraph separators) as \u{NNNN}.
std::string inQuotes(std::string_view value);

// The window's general number text (".76", "9.3025", "1E-08") as a plain
// decimal number with its leading zero ("0.76", "9.3025", "0.00000001").
std::string plainDecimal(std::string_view generalText);
// The same into `out`, whose storage is reused.
void plainDecimalInto(std::string& out, std::string_view generalText);

// A number with a fixed count of decimals (0 to 3), rounded exactly as the
// windows' display patterns round ("0.00" and alike), no minus sign on a
// value that rounds to 0.
std::string fixed(double value, int decimals);
// The same into `out`, whose storage is reused.
void fixedInto(std::string& out, double value, int decimals);

// The number fixed(value, decimals) writes, as a number: what reading that
// text gives, so that values compare as their cells show them.
std::optional<double> fixedValue(double value, int decimals);

// |value| rounded as fixed() rounds it (the windows' rounding).
using numtext::roundedUnits;

// A conduit trade size as the windows' captions write it ("½", "1¼") in
// ASCII ("1/2", "1-1/4"); other texts as they are.
std::string asciiTradeSize(std::string_view size);
// The same into `out`, whose storage is reused.
void asciiTradeSizeInto(std::string& out, std::string_view size);

// The windows' plain number text (generalText) with a leading zero: "25",
// "0.5".
std::string plainNumber(double value);

}  // namespace elcal
