#pragma once

#include "SpriteSet.h"

namespace wsp::art::sales {

// The autumn sale's product pictures, one per pack, made from the GUI atlas's gift, coins and
// leaves: a small, a middle and a large heap, so the three read as growing offers.
void drawThematicSale(SpriteSet& atlas, const SpriteSet& gui);

} // namespace wsp::art::sales
