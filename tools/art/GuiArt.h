#pragma once

#include "SpriteSet.h"
#include "TextPainter.h"

// Pictures of the windows and the heads-up display: window panels, buttons, icons, goal
// pictures, booster pictures, and the magic-time artwork.
namespace wsp::art::gui {

void drawAll(SpriteSet& set, TextPainter& text);
// A jewel heart: the lives' picture, tinted by the caller.
Canvas heart(int size, Rgba base);
// The booster pictures as the board's library names them ("booster_<n>_icon").
void drawBoosterIcons(SpriteSet& set, const std::string& suffix);
// The bonus-phase pictures: fairy, star, key, title text and clouds.
void drawMagicTime(SpriteSet& set, TextPainter& text);
// The level HUD's pieces: separator, info and arrow buttons, booster leaves, lock chain, hint
// bubble, booster slot and bar, splash card.
void drawHud(SpriteSet& set);
// The map HUD's and the service windows' pictures: the counters' strip, the plus sign's shadow,
// the unlimited heart, the ruler mark, the switches' pictures and the coming-soon picture.
void drawMapHud(SpriteSet& set);
// The decor choice's glow behind the selected variant: a soft gold ring of 160 pixels.
Canvas decorGlow();
// The loading screen's play button without a caption: the screen writes the localised one on it.
Canvas playButtonFace(bool pressed);

} // namespace wsp::art::gui
