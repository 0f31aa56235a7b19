#include "common/core/numbertext.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace numtext {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A non-negative finite value as decimal digits: value = 0.digits * 10^exponent,
// rounded to 15 significant digits (the precision a double carries).
struct Decimal {
    // 12.5 is held as "125" with exponent 2, and 0.05 as "5" with exponent -1.
    std::string digits;  // no leading zeros; empty for 0
    int exponent = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0)
        return d;
    // Fourteen decimals give a fixed layout: first digit at 0, point at 1, digits at 2 to 15, 'e'
    // at 16, signed exponent from 17. One byte of the buffer is held back for the terminator,
    // which std::atoi needs and std::to_chars does not write.
    char buf[40];
    // d.dddddddddddddde±XX: std::to_chars gives exactly printf's "%.14e".
    *std::to_chars(buf, buf + sizeof buf - 1, value, std::chars_format::scientific, 14).ptr = '\0';
    d.digits.push_back(buf[0]);
    d.digits.append(buf + 2, buf + 16);
    // Scientific form has one digit before the point and Decimal has none, hence the 1: 12.5
    // prints with e+01 and gets exponent 2.
    d.exponent = std::atoi(buf + 17) + 1;
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// Whole part and fraction digits of d, the fraction rounded half away from
// zero to `decimals` places.
void splitRounded(const Decimal& d, int decimals, std::string& whole, std::string& fraction)
{
    // All digits as one string of whole+fraction digits with a fixed point.
    const int wholeCount = std::max(d.exponent, 0);
    // Places without a digit of their own stay '0': for 0.05 to two decimals this starts as "00"
    // and the 5 lands at index 1. Digits beyond the last place fall outside the string and are
    // skipped.
    std::string all(wholeCount + decimals, '0');
    for (std::size_t i = 0; i < d.digits.size(); ++i) {
        const int pos = d.exponent - 1 - static_cast<int>(i);  // power of ten of this digit
        const int index = wholeCount - 1 - pos;
        if (index >= 0 && index < static_cast<int>(all.size()))
            all[index] = d.digits[i];
    }
    // The first dropped digit decides the rounding.
    const int firstDroppedPos = -decimals - 1;
    // Negative when the dropped place lies above the first stored digit, as for 0.004 to one
    // decimal (-1). That place is an implied 0, so nothing is rounded up.
    const int droppedIndex = d.exponent - 1 - firstDroppedPos;
    bool roundUp = droppedIndex >= 0 && droppedIndex < static_cast<int>(d.digits.size()) &&
                   d.digits[droppedIndex] >= '5';
    if (roundUp) {
        // Carries through trailing nines: 9.96 to one decimal is "99" with a dropped 6, becomes
        // "00", then "100" after the insertion below. An empty string takes the same path, so 0.6
        // to no decimals gives "1".
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[i] == '9') {
                all[i] = '0';
            } else {
                ++all[i];
                break;
            }
        }
        if (i < 0)
            all.insert(all.begin(), '1');
    }
    // Counted from the end, because a carry may have added a whole digit: "100" with one decimal
    // splits into "10" and "0".
    const std::size_t split = all.size() - decimals;
    whole = all.substr(0, split);
    fraction = all.substr(split);
    const auto firstNonZero = whole.find_first_not_of('0');
    // Below 1 the whole part ends up empty, not "0"; formatNumber pads it if the pattern asks for
    // a digit.
    whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);
}

std::string groupThousands(const std::string& digits)
{
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes where the number of digits still to come is a multiple of three: in 1234567
        // before i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// |value| as a short decimal that reads back as exactly the value. For a
// double (15 digits): at most 15 digits and 6 decimals, from 1e-4 to below
// 1e9. Such a decimal is the value's nearest of 15 digits (a double's half
// unit is far below half a unit of the 15th digit), so it is what the
// 15-digit form gives. For a float (7 digits): at most 7 digits, from 1e-3
// to below 1e6, where a float's unit is below a unit of the 7th digit
// (2^e / 10^k < 2^23 / 10^6 for every power of two 2^e there and the power
// of ten 10^k at or below it).
std::optional<ShortDecimal> shortDecimalOf(double value, bool single)
{
    static constexpr double powers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6};
    const double magnitude = std::fabs(value);
    if (single ? !(magnitude >= 1e-3 && magnitude < 1e6) : !(magnitude >= 1e-4 && magnitude < 1e9))
        return std::nullopt;
    for (int decimals = 0; decimals <= 6; ++decimals) {
        // The nearest whole number (below 1e15: adding a half is exact, and a
        // half, which would round either way, never reads back exactly).
        const double scaled = double(static_cast<long long>(magnitude * powers[decimals] + 0.5));
        if (single ? !(scaled < 1e7) || float(scaled / powers[decimals]) != float(magnitude)
                   : scaled / powers[decimals] != magnitude)
            continue;
        return ShortDecimal{static_cast<unsigned long long>(scaled), decimals};
    }
    return std::nullopt;
}

// The general text of a value that a short decimal reads back as exactly
// (shortDecimalOf); nothing for other values. The text is written to the
// end of buf; returns where it starts (nullptr: none).
char* shortGeneral(double value, bool single, char* const end)
{
    const auto decimal = shortDecimalOf(value, single);
    if (!decimal)
        return nullptr;
    char* p = end;
    auto units = decimal->units;
    for (int i = 0; i < decimal->decimals; ++i) {
        *--p = char('0' + units % 10);
        units /= 10;
    }
    if (decimal->decimals > 0)
        *--p = '.';
    for (; units != 0; units /= 10)
        *--p = char('0' + units % 10);
    if (value < 0)
        *--p = '-';
    return p;
}

}  // namespace

std::optional<ShortDecimal> shortDecimal(double value) { return shortDecimalOf(value, false); }

// A value a short decimal names exactly is rounded as its digits say (half
// away from zero): that decimal is its 15-digit form.
bool roundedUnitsNearHalf(double value, int decimals, unsigned long long& units)
{
    const auto decimal = shortDecimal(value);
    if (!decimal)
        return false;
    static constexpr unsigned long long tens[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    if (decimal->decimals <= decimals) {
        units = decimal->units * tens[decimals - decimal->decimals];
    } else {
        const unsigned long long dropped = tens[decimal->decimals - decimals];
        units = (decimal->units + dropped / 2) / dropped;
    }
    return true;
}

namespace {

std::string generalWithDigits(double value, int significant)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0";
    if (significant == 15 || significant == 7) {
        char digits[32];
        char* const end = digits + sizeof digits;
        if (const char* text = shortGeneral(value, significant == 7, end))
            return std::string(text, std::size_t(end - text));
    }
    // std::to_chars gives exactly printf's "%.*g"; the exponent is written "E".
    char buf[48];
    char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant).ptr;
    // Next to the largest double the rounded digits would read back as
    // infinite; all 17 digits always read back.
    if (std::fabs(value) > 1e308) {
        double back = 0;
        if (std::from_chars(buf, end, back).ec == std::errc::result_out_of_range)
            end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 17).ptr;
    }
    std::string s(buf, end);
    std::replace(s.begin(), s.end(), 'e', 'E');
    // Drop the leading zero before the point: "0.76" -> ".76", "-0.5" -> "-.5".
    if (s.rfind("0.", 0) == 0)
        s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0)
        s.erase(1, 1);
    return s;
}

// Length of the number that starts at text[start], or 0 when there is none.
// With allowCommas, commas after the first digit of the whole part are
// thousands separators, accepted loosely ("1," while typing "1,234").
std::size_t scanNumber(std::string_view text, std::size_t start, bool allowCommas)
{
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so "5." and ".5" are numbers while "." or a lone
    // sign is not.
    std::size_t digits = 0;
    while (i < text.size() && (isDigit(text[i]) || (allowCommas && text[i] == ',' && digits > 0))) {
        if (isDigit(text[i]))
            ++digits;
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++digits;
            ++i;
        }
    }
    if (digits == 0)
        return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead on a separate index, so the exponent is taken only when a digit follows:
        // "2e" and "2e+" both end after the 2.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i - start;
}

// The text is a number as scanNumber finds it: sign, digits (with commas
// where allowed), point, exponent.
double parseNumber(std::string_view text)
{
    // Up to 15 digits and no exponent: the digits as a whole number divided
    // by a power of ten, both exact, so the one division rounds correctly
    // as strtod does.
    static constexpr double powers[] = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t whole = 0;
    int digits = 0, decimals = 0;
    bool point = false, simple = true;
    for (const char c : text) {
        if (isDigit(c)) {
            whole = whole * 10 + std::uint64_t(c - '0');
            ++digits;
            decimals += point ? 1 : 0;
        } else if (c == '.') {
            point = true;
        } else if (c == 'e' || c == 'E') {
            simple = false;
            break;
        }
    }
    if (simple && digits <= 15) {
        const double value = double(whole) / powers[decimals];
        return !text.empty() && text[0] == '-' ? -value : value;
    }
    std::string plain;
    plain.reserve(text.size());
    for (char c : text)
        if (c != ',')
            plain.push_back(c);
    errno = 0;
    return std::strtod(plain.c_str(), nullptr);
}

}  // namespace

std::string formatNumber(double value, std::string_view pattern)
{
    if (pattern == "general number" || pattern == "General Number")
        return generalText(value);
    if (!std::isfinite(value))
        return {};
    // "0", "0.0" to "0.000": the rounded units where the value alone tells them.
    if (constexpr std::string_view fixedPatterns = "0.000";
        pattern.size() != 2 && pattern.size() <= fixedPatterns.size() && fixedPatterns.starts_with(pattern)) {
        const int decimals = pattern.size() > 2 ? int(pattern.size()) - 2 : 0;
        if (unsigned long long units = 0; roundedUnits(value, decimals, units)) {
            char buf[32];
            char* const end = buf + sizeof buf;
            return std::string(writeFixed(end, value, units, decimals), end);
        }
    }

    const auto firstPlace = pattern.find_first_of("0#.,");
    const auto lastPlace = pattern.find_last_of("0#.,");
    if (firstPlace == std::string_view::npos)
        return std::string(pattern);
    const std::string_view prefix = pattern.substr(0, firstPlace);
    const std::string_view suffix = pattern.substr(lastPlace + 1);
    const std::string_view places = pattern.substr(firstPlace, lastPlace - firstPlace + 1);

    const auto point = places.find('.');
    const std::string_view wholePattern = places.substr(0, point);
    const std::string_view fractionPattern =
        point == std::string_view::npos ? std::string_view() : places.substr(point + 1);

    const bool grouping = wholePattern.find(',') != std::string_view::npos;
    const int minWhole = static_cast<int>(std::count(wholePattern.begin(), wholePattern.end(), '0'));
    int decimals = 0;
    int minDecimals = 0;
    for (char c : fractionPattern) {
        if (c == '0' || c == '#')
            ++decimals;
        if (c == '0')
            minDecimals = decimals;
    }

    std::string whole, fraction;
    splitRounded(toDecimal(std::fabs(value)), decimals, whole, fraction);
    while (static_cast<int>(fraction.size()) > minDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(whole.size()) < minWhole)
        whole.insert(0, minWhole - whole.size(), '0');

    const bool isZero = whole.find_first_not_of('0') == std::string::npos &&
                        fraction.find_first_not_of('0') == std::string::npos;
    std::string out(prefix);
    if (value < 0 && !isZero)
        out.push_back('-');
    out += grouping ? groupThousands(whole) : whole;
    if (point != std::string_view::npos)
        out += "." + fraction;
    out += suffix;
    return out;
}

std::string generalText(double value) { return generalWithDigits(value, 15); }

std::string generalTextSingle(float value) { return generalWithDigits(value, 7); }

double generalTextValue(double value)
{
    // A short decimal form reads back as the value itself.
    char digits[32];
    if (value == 0 || shortGeneral(value, false, digits + sizeof digits))
        return value == 0 ? 0.0 : value;
    return textToNumber(generalText(value));
}

double leadingNumber(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    // Commas end the number here, so "1,234" gives 1, whereas textToNumber reads 1234.
    const std::size_t length = scanNumber(text, start, false);
    if (length == 0)
        return 0;
    const double value = parseNumber(text.substr(start, length));
    return std::isfinite(value) ? value : 0;
}

std::optional<double> readNumberText(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    const std::size_t length = scanNumber(text, start, true);
    if (length == 0)
        return std::nullopt;
    std::size_t end = start + length;
    while (end < text.size() && isBlank(text[end]))
        ++end;
    // Unlike leadingNumber, any text left after the blanks refuses the whole input: "12 ft" is no
    // number.
    if (end != text.size())
        return std::nullopt;
    return parseNumber(text.substr(start, length));
}

bool isNumberText(std::string_view text)
{
    const std::optional<double> value = readNumberText(text);
    return value && std::isfinite(*value);
}

double textToNumber(std::string_view text)
{
    const std::optional<double> value = readNumberText(text);
    return value && std::isfinite(*value) ? *value : 0;
}

std::int64_t roundToInteger(double value)
{
    // Just below 2^63 (about 9.22e18), so the casts below stay within the range of std::int64_t.
    constexpr double limit = 9.2e18;
    if (std::isnan(value))
        return 0;
    if (value >= limit)
        return static_cast<std::int64_t>(limit);
    if (value <= -limit)
        return -static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(std::nearbyint(value));  // default mode: ties to even
}

bool fitsInteger16(double value)
{
    const std::int64_t n = roundToInteger(value);
    // The finite test is needed for NaN, which roundToInteger turns into 0. Ties to even make the
    // limits uneven: 32767.5 rounds to 32768 and fails, -32768.5 rounds to -32768 and fits.
    return std::isfinite(value) && n >= std::numeric_limits<std::int16_t>::min() &&
           n <= std::numeric_limits<std::int16_t>::max();
}

int decimalsInText(std::string_view text)
{
    const auto point = text.find('.');
    if (point == std::string_view::npos)
        return 0;
    int count = 0;
    // Stops at the first character that is no digit, so "1.25 ft" gives 2.
    for (std::size_t i = point + 1; i < text.size() && isDigit(text[i]); ++i)
        ++count;
    return count;
}

std::string formatDateTime(const std::tm& when, std::string_view pattern)
{
    static constexpr std::array<const char*, 7> weekdays = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static constexpr std::array<const char*, 12> months = {
        "January", "February", "March",     "April",   "May",      "June",
        "July",    "August",   "September", "October", "November", "December"};
    auto twoDigits = [](int n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d", n);
        return std::string(buf);
    };
    std::string out;
    bool afterHour = false;  // "mm" after "h:" means minutes
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        // The longer codes must be tested before "dd" and "mm", or "dddd" would come out as the
        // day number twice.
        if (rest.rfind("dddd", 0) == 0) {
            out += weekdays[std::clamp(when.tm_wday, 0, 6)];
            i += 4;
        } else if (rest.rfind("mmmm", 0) == 0) {
            out += months[std::clamp(when.tm_mon, 0, 11)];
            i += 4;
        } else if (rest.rfind("dd", 0) == 0) {
            out += twoDigits(when.tm_mday);
            i += 2;
        } else if (rest.rfind("mm", 0) == 0 && afterHour) {
            out += twoDigits(when.tm_min);
            i += 2;
        } else if (rest[0] == 'h') {
            out += std::to_string(when.tm_hour);
            afterHour = true;
            i += 1;
        } else {
            // Anything else is copied as it stands, including an "mm" that comes before the first
            // "h".
            out.push_back(rest[0]);
            i += 1;
        }
    }
    return out;
}

}  // namespace numtext
