#pragma once

#include "Canvas.h"

// Pictures of the sale windows.
namespace wsp::art::sale {

// The cash sale's pack, 300 x 200: a chest of gems on a rayed plate, its metal and the heap of
// gems growing with the tier (1 bronze, 2 silver, 3 gold).
Canvas virtualSalePicture(int tier);

} // namespace wsp::art::sale
