// How the window's labels and the feeder record write the numbers of the
// common computation (feeder.h): display patterns and captions only, no
// arithmetic.
#pragma once

#include <string>
#include <string_view>

namespace ohmfall {

// The drop labels before the first tick has written them.
inline constexpr std::string_view kDropVoltsAtStart = "vd";
inline constexpr std::string_view kDropPercentAtStart = "To high";

// The drop in volts and in percent as VDL and VDPR show them: "0.54" and
// "0.26", one decimal from 10, none from 50; from 50 % (or a percentage
// that is no number) "-" and "To high".
struct DropTexts {
    std::string volts, percent;
};
DropTexts dropTexts(double volts, float percent);

}  // namespace ohmfall
