#pragma once

#include <string>

#include "Canvas.h"
#include "SpriteSet.h"
#include "TextPainter.h"

// Pictures of everything that stands on a board cell as a chip: the gems of the six colours and
// the mega colour (each colour its own shape, so colour-blind players can tell them apart), the
// colour bomb, the overlays that turn a gem into a special chip, and the creatures.
namespace wsp::art::chips {

constexpr int SIZE = 80; // canvas of one chip; a cell is 70 pixels, the shadow needs the rest
constexpr int COLOURS = 7;

Rgba colour(int c);            // 1..6 plain colours, 7 the mega colour
const char* colourName(int c); // "red", "green", ...
Canvas gem(int c, float scale = 1);
Canvas colourBomb();
// The special chip a start booster puts on the board, as its tiles show it: a bomb, an owl or
// the colour bomb, by the booster's ident 1..3.
Canvas startBoosterChip(int ident);

// Adds every chip picture, under its image name, to the set.
void drawAll(SpriteSet& set, TextPainter& text);

} // namespace wsp::art::chips
