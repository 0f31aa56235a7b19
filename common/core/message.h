// A modal message of the calculators: text, title and icon, with a single
// OK button. The windows show it through their Dialogs.
#pragma once

#include <string>
#include <string_view>

namespace msg {

enum class Icon { None, Exclamation, Information, Stop };

struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    bool operator==(const Message&) const = default;
};

inline constexpr std::string_view outOfRangeText = "Sorry you are out of this calculator range";

// An entry or result outside the calculator's range: exclamation icon,
// title "Out of range"; the text of most limits is outOfRangeText.
inline Message outOfRange(std::string_view text = outOfRangeText)
{
    return {std::string(text), "Out of range", Icon::Exclamation};
}

}  // namespace msg
