#pragma once

#include <string>
#include <vector>

#include "MovieBuilder.h"
#include "SpriteSet.h"

namespace wsp::art::sales {

// The autumn sale's product pictures, one per pack, made from the GUI atlas's gift, coins and
// leaves: a small, a middle and a large heap, so the three read as growing offers.
void drawThematicSale(SpriteSet& atlas, const SpriteSet& gui);
// The Valentine puzzle sale: its whole picture (a heart over a rosy sky), the picture cut into one
// piece per product, side by side left to right, and the real-money piece's product picture.
void drawPuzzleSale(SpriteSet& atlas, const SpriteSet& gui, int pieces);
// The Valentine puzzle's animation library `name`: the movie of the same name, in which the pieces
// fly in from around the window onto the empty tray, land in their places and the finished
// heart flashes and sends up hearts (about 2 s, played once over the whole picture, centred on
// it); and "valentin_free_gift", the free piece's looping gift.
std::vector<Value> drawPuzzleSaleMovies(SpriteSet& library, const SpriteSet& atlas, const SpriteSet& gui, const std::string& name,
                                        int pieces);

} // namespace wsp::art::sales
