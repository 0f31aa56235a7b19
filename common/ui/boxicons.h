// The icons of the message boxes (exclamation, information, stop), drawn
// from shapes at whatever size and pixel ratio they are asked for, so they
// are as sharp at twice the pixels as at one; at the size of one of the
// given bitmaps (the style's own 32-pixel ones) that bitmap is shown as it
// is. The calculators' style hands them to the boxes as its standard
// message box icons.
#pragma once

#include "common/core/message.h"

#include <QIcon>

// A null icon for msg::Icon::None.
QIcon boxIcon(msg::Icon icon, const QIcon& bitmaps = {});
