/*
 * Reads numbers from field text, checks and quotes field text for messages, and turns doubles and
 * trade sizes into the plain text of result cells. Reading goes from parseNumber through the
 * inline readNumber, which settles short unsigned digit texts and passes the rest to
 * readFullNumber. For writing, fixedInto and fixedValue share one rounding, so a cell and the
 * value compared with it agree, while plainNumber and plainDecimalInto fall back on plainDecimal
 * for leading zeros and exponents. No function keeps state between calls.
 */
#include "elcal/fields.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "common/core/numbertext.h"

namespace elcal {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// A number out of range ("1e400") becomes nullopt just like text that is no number; a caller that
// must tell them apart calls readNumber.
std::optional<double> parseNumber(std::string_view text)
{
    double value = 0;
    if (readNumber(text, value) != NumberReading::Number)
        return std::nullopt;
    return value;
}

// Works in two stages: a scan that accepts or refuses the whole text, then a conversion by one
// exact division or, for long or exponent forms, by from_chars. The result is written on success
// alone, so otherwise the caller's variable keeps its old value.
NumberReading readFullNumber(std::string_view text, double& result)
{
    text = trim(text);
    // The grammar is checked here; from_chars alone would also take "inf",
    // "nan" and hexadecimal forms. The digits are gathered on the way.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = 0;
    int decimals = 0;
    std::uint64_t whole = 0;  // the digits as one number, while they fit
    while (i < text.size() && isDigit(text[i])) {
        // A long run of digits wraps around here, which is defined for an unsigned type and has no
        // effect, as whole is used below for at most 15 digits.
        whole = whole * 10 + std::uint64_t(text[i] - '0');
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            whole = whole * 10 + std::uint64_t(text[i] - '0');
            ++i;
            ++digits;
            ++decimals;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // stop here. Past this line text is not empty, which the later look at text[0] needs.
    if (digits == 0)
        return NumberReading::NotNumber;
    bool exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        exponent = true;
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0)
            return NumberReading::NotNumber;
    }
    if (i != text.size())
        return NumberReading::NotNumber;
    // Up to 15 digits and no exponent: the digits as a whole number divided
    // by a power of ten, both exact, so the one division rounds correctly
    // (as from_chars would).
    static constexpr double powers[] = {1,   1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // digits includes the decimals, so decimals is at most 15 here and the index stays inside
    // powers. "12.50" becomes 1250 / 100 = 12.5.
    if (digits <= 15 && !exponent) {
        const double value = double(whole) / powers[decimals];
        result = negative ? -value : value;
        return NumberReading::Number;
    }
    // from_chars takes no '+' sign.
    const std::size_t skip = text[0] == '+' ? 1 : 0;
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + skip, text.data() + text.size(), value);
    // Tested ahead of the general error check, which would report such a number as NotNumber.
    if (ec == std::errc::result_out_of_range)
        return NumberReading::OutOfRange;
    if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value))
        return NumberReading::NotNumber;
    result = value;
    return NumberReading::Number;
}

// The first byte of a sequence gives its length, the smallest code point that length may carry and
// the top bits; the following bytes add six bits each. C2 BD gives 02, then 02 << 6 | 3D = BD,
// which is not below 80 and passes. Empty text is valid.
bool isValidUtf8(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length;
        unsigned min;
        unsigned code;
        // C0 and C1 are left out because they could only start overlong forms of ASCII; lone
        // continuation bytes and F5 to FF end in the refusal below too.
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
            min = 0x80;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            min = 0x800;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            min = 0x10000;
            code = c & 0x07;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (std::size_t j = 1; j < length; ++j) {
            if ((s[i + j] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (s[i + j] & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond U+10FFFF.
        if (code < min || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Goes one character at a time, so the limit counts characters, not bytes, and no valid sequence
// is split. An escaped byte or control counts as one character, so the result can be longer than
// 40.
std::string inQuotes(std::string_view value)
{
    constexpr std::size_t longest = 40;
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < value.size()) {
        // Counted before the character is written: 40 characters come out whole, and a 41st is
        // replaced by the dots.
        if (++characters > longest) {
            out += "...";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            out.push_back(c < 0x20 || c == 0x7F ? ' ' : char(c));
            ++i;
            continue;
        }
        // One whole UTF-8 sequence, or a stray byte.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 1;
        // On failure just this one byte is escaped and the next is looked at afresh, so valid text
        // after a stray byte survives: FF 41 comes out as \xFF followed by A.
        if (length == 1 || i + length > value.size() || !isValidUtf8(value.substr(i, length))) {
            out += "\\x";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
            ++i;
            continue;
        }
        char32_t code = c & (0x7F >> length);
        for (std::size_t j = 1; j < length; ++j)
            code = (code << 6) | (static_cast<unsigned char>(value[i + j]) & 0x3F);
        if ((code >= 0x80 && code <= 0x9F) || (code >= 0x2028 && code <= 0x202E) ||
            (code >= 0x2066 && code <= 0x2069)) {
            out += "\\u{";
            for (int shift = 12; shift >= 0; shift -= 4)
                out.push_back(hex[(code >> shift) & 15]);
            out.push_back('}');
        } else {
            out.append(value.substr(i, length));
        }
        i += length;
    }
    out.push_back('"');
    return out;
}

// Gives the text of plainDecimal without its temporary strings when there is neither sign nor
// exponent. general must not view the storage of out, as setText requires.
void plainDecimalInto(std::string& out, std::string_view general)
{
    // Most texts: no exponent, no sign.
    if (!general.empty() && general[0] != '-' && general.find('E') == std::string_view::npos) {
        if (general[0] != '.') {
            setText(out, general);
            return;
        }
        char text[32];
        // Strictly less leaves one byte of the 32 for the added zero: ".76" becomes the four bytes
        // "0.76".
        if (general.size() < sizeof text) {
            text[0] = '0';
            std::memcpy(text + 1, general.data(), general.size());
            setText(out, std::string_view(text, general.size() + 1));
            return;
        }
    }
    out = plainDecimal(general);
}

std::string plainDecimal(std::string_view general)
{
    std::string sign;
    if (!general.empty() && general[0] == '-') {
        sign = "-";
        general.remove_prefix(1);
    }
    const auto e = general.find('E');
    if (e == std::string_view::npos) {
        std::string out = sign;
        if (!general.empty() && general[0] == '.')
            out.push_back('0');
        out.append(general);
        return out;
    }
    // d.ddddE±XX: move the point.
    std::string digits;
    int pointAfter = 0;  // digits before the point
    bool seenPoint = false;
    for (char c : general.substr(0, e)) {
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        digits.push_back(c);
        if (!seenPoint)
            ++pointAfter;
    }
    pointAfter += std::atoi(std::string(general.substr(e + 1)).c_str());
    std::string out = sign;
    // The point falls before, after or among the digits. "1E-08" has pointAfter 1 - 8 = -7, giving
    // "0.", seven zeros and the 1; "1.5E+03" has pointAfter 4 with two digits, giving 1500;
    // "1.234E+02" has 3, giving 123.4.
    if (pointAfter <= 0) {
        out += "0.";
        out.append(std::size_t(-pointAfter), '0');
        out += digits;
    } else if (pointAfter >= int(digits.size())) {
        out += digits;
        out.append(std::size_t(pointAfter) - digits.size(), '0');
    } else {
        out += digits.substr(0, std::size_t(pointAfter));
        out += '.';
        out += digits.substr(std::size_t(pointAfter));
    }
    return out;
}

std::string fixed(double value, int decimals)
{
    std::string text;
    fixedInto(text, value, decimals);
    return text;
}

// Avoids the way through text when roundedUnits gives a whole count of the last decimal: 12.35 at
// two decimals is 1235 / 100. A negative value that rounds to zero gives -0.0, which compares
// equal to 0. decimals indexes the scale table and must be 0 to 3.
std::optional<double> fixedValue(double value, int decimals)
{
    static constexpr double scale[] = {1, 10, 100, 1000};
    if (unsigned long long units = 0; roundedUnits(value, decimals, units)) {
        // A correctly rounded quotient of two exact integers: the double nearest the decimal text.
        const double magnitude = double(units) / scale[decimals];
        return value < 0 ? -magnitude : magnitude;
    }
    return parseNumber(fixed(value, decimals));
}

void fixedInto(std::string& out, double value, int decimals)
{
    static constexpr std::string_view patterns[] = {"0", "0.0", "0.00", "0.000"};
    if (unsigned long long units = 0; roundedUnits(value, decimals, units)) {
        char buf[32];
        char* const end = buf + sizeof buf;
        // writeFixed returns the start of a text that finishes at end, so the stretch from p to
        // end is copied out.
        const char* const p = numtext::writeFixed(end, value, units, decimals);
        setText(out, std::string_view(p, std::size_t(end - p)));
        return;
    }
    out = numtext::formatNumber(value, patterns[decimals]);
    // A value that rounds to zero keeps no minus sign.
    if (!out.empty() && out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos)
        out.erase(0, 1);
}

std::string plainNumber(double value)
{
    // Whole numbers (every ampacity) need no decimal conversion.
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        // Below 1e15 the cast is exact and the text has at most 15 digits and a sign. The cast
        // also drops the sign of -0.0, which is written as "0". NaN and infinities fail the
        // condition above and go to generalText.
        char buf[24];
        return std::string(buf, std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value)).ptr);
    }
    return plainDecimal(numtext::generalText(value));
}

std::string asciiTradeSize(std::string_view size)
{
    std::string out;
    asciiTradeSizeInto(out, size);
    return out;
}

// Replaces the fraction characters and sets a hyphen after a digit: "1¼" puts out 1, then the
// hyphen, then 1/4, while "½" alone becomes "1/2". size must not view out, which is cleared before
// size is read.
void asciiTradeSizeInto(std::string& out, std::string_view size)
{
    static constexpr std::pair<std::string_view, std::string_view> fractions[] = {
        {"¼", "1/4"}, {"½", "1/2"}, {"¾", "3/4"}};
    // The fractions are U+00BC to U+00BE: C2 BC to C2 BE.
    if (size.find('\xC2') == std::string_view::npos) {
        out.assign(size);
        return;
    }
    out.clear();
    for (std::size_t i = 0; i < size.size();) {
        const auto fraction = std::find_if(std::begin(fractions), std::end(fractions),
                                           [&](const auto& f) { return size.substr(i).starts_with(f.first); });
        if (fraction == std::end(fractions)) {
            out.push_back(size[i++]);
            continue;
        }
        if (!out.empty() && out.back() >= '0' && out.back() <= '9')
            out.push_back('-');
        out.append(fraction->second);
        i += fraction->first.size();
    }
}

}  // namespace elcal
