#pragma once

#include "Canvas.h"

// Pictures of the sale windows.
namespace wsp::art::sale {

// The cash sale's pack, 300 x 200: a chest of gems on a rayed plate, its metal and the heap of
// gems growing with the tier (1 bronze, 2 silver, 3 gold).
Canvas virtualSalePicture(int tier);

// The real-money sale's pack, 280 x 160: a gift box and a heap of gems on a rayed plate whose
// colours change with the look (0 to 4), one look per sale picture.
Canvas realSalePicture(int look);

// A start booster's picture in the soap bubble the sale windows' slots show it in, 96 x 96.
Canvas startBoosterInBubble(Canvas booster);

} // namespace wsp::art::sale
