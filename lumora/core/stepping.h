// Spin buttons, Up/Down arrow keys and the focus selection of the input boxes.
#pragma once

#include <string>
#include <string_view>

#include "lumora/core/lighting.h"

namespace lumora {

using calc::StepDirection;

// One step of a box from its current text: the new text in general number
// form. Writing it runs the box's change handling, which may reject it.
// The driver first applies directionForBox (LLV, NOF), then writes the text,
// then gives the box the focus and applies boxSelection.
std::string stepBoxText(Box box, StepDirection direction, std::string_view text);

struct Selection {
    int start = 0;
    int length = 0;
    bool operator==(const Selection&) const = default;
};

// Selection for a box receiving the focus (also after a step, a rejected
// value or a menu pick): the text without surrounding blanks, from the
// start; for LLD, LDD and COU all but the first character, so that the
// digits after the leading "." are selected. Counted in UTF-16 units, as
// the text widgets count.
Selection boxSelection(Box box, std::string_view text);

}  // namespace lumora
