#pragma once

#include "SpriteSet.h"

// Pictures of the service windows: the loading overlay's bar, its filler and the hint panel in
// the gui atlas, and the picture of the hard-update prize window.
namespace wsp::art::service {

void drawServiceWindows(SpriteSet& set);
// A gift box opening on a shower of coins under a "new version" ribbon of stars, 480 x 240.
Canvas hardUpdatePicture();
// The no-internet window's picture: a grey signal fan struck through in red, 256 x 256.
Canvas noInternetPicture();

} // namespace wsp::art::service
