// Number text parsing and formatting: no crash or undefined behaviour on
// any text, and the round trips the conversions promise.
#include "common/core/numbertext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

const char* const patterns[] = {"#,###,###,###", "###,###,###,###", "##.00", "###,###", "0.##########",
                                "##.0",          "####",            "#0.00", "#0.0",    "#,###",
                                "#,###.###",     "#,###.#",         "0.#####################", "0.00", "0.0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // Reading any text.
    const bool numeric = numtext::isNumberText(text);
    const double whole = numtext::textToNumber(text);
    const double leading = numtext::leadingNumber(text);
    check(std::isfinite(whole) && std::isfinite(leading));
    check(numeric || whole == 0);
    (void)numtext::decimalsInText(text);
    (void)numtext::roundToInteger(whole);

    // A pattern built from the input itself.
    (void)numtext::formatNumber(leading, text.substr(0, 40));

    // Formatting any double read from the bytes.
    if (size >= sizeof(double)) {
        double value;
        std::memcpy(&value, data, sizeof value);
        for (const char* pattern : patterns)
            (void)numtext::formatNumber(value, pattern);
        const std::string general = numtext::generalText(value);
        if (std::isfinite(value)) {
            // The general form reads back to the same value (15 digits).
            check(numtext::isNumberText(general));
            const double back = numtext::textToNumber(general);
            check(back == value || std::fabs(back - value) <= 1e-14 * std::fabs(value));
            // A grouped pattern reads back to the value rounded to whole units.
            if (std::fabs(value) < 1e15) {
                const std::string grouped = numtext::formatNumber(value, "#,##0");
                check(numtext::isNumberText(grouped));
                check(std::fabs(numtext::textToNumber(grouped) - value) <= 0.5 + 1e-9 * std::fabs(value));
            }
        } else {
            check(general.empty());
        }
        (void)numtext::generalTextSingle(static_cast<float>(value));
    }
    return 0;
}
