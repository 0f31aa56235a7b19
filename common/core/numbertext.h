// Number text: how both calculators turn numbers into text and back.
//
// All quantities live as text in text boxes and labels. These functions are
// the one place that decides how a number is shown (display patterns such as
// "##.00" or "###,###", and the general form ".76" / "1E-09") and how a text
// is read (whole-text parse accepting thousands separators, or the leading
// number of a text). A period is the decimal point and a comma groups
// thousands, whatever the locale.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace numtext {

// Applies a display pattern built of '0' (digit always shown), '#' (digit
// shown when significant), ',' (thousands grouping) and '.' (decimal point).
// Rounds half away from zero to the pattern's decimals; whole digits beyond
// the pattern are still shown. "general number" selects generalText.
// A value that is not finite gives an empty text.
std::string formatNumber(double value, std::string_view pattern);

// |value| as units / 10^decimals where a short decimal (at most 15 digits
// and 6 decimals, from 1e-4 to below 1e9) reads back as exactly the value;
// that decimal is the value's 15-digit form. Nothing for other values.
struct ShortDecimal {
    unsigned long long units;
    int decimals;
};
std::optional<ShortDecimal> shortDecimal(double value);

// roundedUnits for a value within rounding noise of a half.
bool roundedUnitsNearHalf(double value, int decimals, unsigned long long& units);

// |value| rounded as formatNumber rounds it into `units`, in units of the
// last decimal (65.104 with 2 decimals gives 6510), a half included where a
// short decimal names the value; false where only the decimal text can tell
// (a value within rounding noise of a half that no short decimal names, or
// of 1e9 or more). A bool and an out parameter, not an optional: GCC copies
// an optional through memory, and the copy stalls.
inline bool roundedUnits(double value, int decimals, unsigned long long& units)
{
    // The display patterns round the value's 15-digit decimal form half
    // away from zero. That form is within 0.5e-14 of the value (relatively),
    // so unless the scaled value lies that close to a half the plain value
    // rounds the same way, without any decimal text.
    static constexpr double scales[] = {1, 10, 100, 1000};
    const double magnitude = std::fabs(value);
    if (!(magnitude < 1e9) || decimals < 0 || decimals > 3)
        return false;
    const double scaled = magnitude * scales[decimals];
    // Below 1e12 the whole part is a whole number of 64 bits: truncating is flooring.
    const auto whole = static_cast<unsigned long long>(scaled);
    if (!(std::fabs(scaled - double(whole) - 0.5) > scaled * 1e-13 + 1e-300))
        return roundedUnitsNearHalf(value, decimals, units);
    units = whole + (scaled - double(whole) > 0.5 ? 1 : 0);
    return true;
}

// The text of the patterns "0" to "0.000" of `value` rounded to `units`
// (roundedUnits), written backwards so that it ends at `end`, which has 24
// characters of room before it; returns where it begins. No minus sign on a
// value that rounds to 0.
inline char* writeFixed(char* end, double value, unsigned long long units, int decimals)
{
    // Two digits at a time from a table of the pairs "00" to "99".
    static constexpr auto pairs = [] {
        std::array<char, 200> digits{};
        for (int i = 0; i < 100; ++i) {
            digits[std::size_t(2 * i)] = char('0' + i / 10);
            digits[std::size_t(2 * i + 1)] = char('0' + i % 10);
        }
        return digits;
    }();
    const auto pair = [&](char* p, unsigned long long twoDigits) {
        p[0] = pairs[std::size_t(2 * twoDigits)];
        p[1] = pairs[std::size_t(2 * twoDigits + 1)];
    };
    const bool zero = units == 0;
    char* p = end;
    if (decimals >= 2) {
        p -= 2;
        pair(p, units % 100);
        units /= 100;
    }
    if (decimals % 2 == 1) {
        *--p = char('0' + units % 10);
        units /= 10;
    }
    if (decimals > 0)
        *--p = '.';
    while (units >= 100) {
        p -= 2;
        pair(p, units % 100);
        units /= 100;
    }
    if (units >= 10) {
        p -= 2;
        pair(p, units);
    } else {
        *--p = char('0' + units);
    }
    if (value < 0 && !zero)
        *--p = '-';
    return p;
}

// Plain decimal digits, no grouping, no trailing zeros, no leading zero
// below 1 (".76"), up to 15 significant digits, exponent form for very
// small or very large values ("1E-09").
std::string generalText(double value);
// The same with 7 significant digits, for single-precision quantities.
std::string generalTextSingle(float value);
// The number generalText(value) reads back as (textToNumber), without the
// text where the value tells.
double generalTextValue(double value);

// Blanks skipped, then an optional sign, digits, one point and an exponent,
// up to the first character that cannot continue the number. None gives 0.
double leadingNumber(std::string_view text);

// True when the whole text (blanks around it allowed) is one finite number;
// commas after the first digit of the whole part are accepted as thousands
// separators, also while a grouped number is being typed ("1,"). An empty
// text and a lone "." are not numbers.
bool isNumberText(std::string_view text);
// The value of a text that isNumberText accepts; 0 otherwise.
double textToNumber(std::string_view text);
// The whole text read as isNumberText reads it, where a number too large
// for a double reads as +-infinity ("1e400"); nullopt for any other text.
std::optional<double> readNumberText(std::string_view text);

// Nearest whole number, a half going to the even neighbour (76.5 gives 76).
// Results outside the 16-bit range keep the same rule on a wider integer,
// so nothing overflows; values beyond +-9.2e18 (and NaN) are clamped.
std::int64_t roundToInteger(double value);
// True when roundToInteger(value) fits a signed 16-bit integer.
bool fitsInteger16(double value);

// Number of digits after the decimal point in a text (".05" gives 2,
// "12" gives 0).
int decimalsInText(std::string_view text);

// Date patterns " dddd,  mmmm  dd,   h:mm" and alike: "dddd" full weekday,
// "mmmm" full month, "dd" two-digit day, "h" hour (24-hour clock, no leading
// zero), "mm" after "h:" two-digit minutes. English names, any locale.
std::string formatDateTime(const std::tm& when, std::string_view pattern);

}  // namespace numtext
