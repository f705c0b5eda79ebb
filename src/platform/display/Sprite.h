#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

// The plain container that layouts, windows and boards are built from.
class Sprite : public DisplayObjectContainer {};

} // namespace wsp
