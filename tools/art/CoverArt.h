#pragma once

#include "SpriteSet.h"
#include "TextPainter.h"

// Pictures of what lies on a board cell under the chips (glass, water, fluff, walls, colour walls,
// grass, chocolate and its pot, generators, the lily pad of platforms, ropes), the board's cell
// tiles and the effects the board plays (bursts, rays, hint borders, the selection highlight).
namespace wsp::art::covers {

constexpr int SIZE = 80;

void drawAll(SpriteSet& set);
void drawEffects(SpriteSet& set);
// The rune tiles of the rune library, one per rune size.
void drawRunes(SpriteSet& set);

} // namespace wsp::art::covers
