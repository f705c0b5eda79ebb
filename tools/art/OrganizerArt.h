#pragma once

#include "SpriteSet.h"
#include "platform/core/Value.h"

namespace wsp::art::organizer {

// The organizer book's pictures in the GUI atlas: the book's pages, its tabs, a quest row, the
// price plate, the chapter bar, an avatar cell and the stars' sparkle.
void drawOrganizerGui(SpriteSet& gui);
// The flash where a paid quest's price plate stood ("qw_flash" of the window library), drawn
// from the library's "fx_sparkle".
Value flashMovie();

} // namespace wsp::art::organizer
