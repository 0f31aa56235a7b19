// The dialog placement is common/window/dialogplacement.h; this name is kept
// for the includes of ohmfall/ until they name that one.
#pragma once

#include "common/window/dialogplacement.h"
