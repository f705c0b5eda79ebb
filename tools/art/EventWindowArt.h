#pragma once

#include "SpriteSet.h"

// Pictures of the ruler, safe and level-cap event windows: the ruler's tube, fill, cap, stage
// marks and table, the safe's filling stages and bar, the locked button and the key mark.
namespace wsp::art::events {

void drawEventWindows(SpriteSet& set);

} // namespace wsp::art::events
