#pragma once

#include "SpriteSet.h"

namespace wsp::art::sales {

// The autumn sale's product pictures, one per pack, made from the GUI atlas's gift, coins and
// leaves: a small, a middle and a large heap, so the three read as growing offers.
void drawThematicSale(SpriteSet& atlas, const SpriteSet& gui);
// The Valentine puzzle sale: its whole picture (a heart over a rosy sky), the picture cut into one
// piece per product, side by side left to right, and the real-money piece's product picture.
void drawPuzzleSale(SpriteSet& atlas, const SpriteSet& gui, int pieces);

} // namespace wsp::art::sales
