#pragma once

#include "SpriteSet.h"

namespace wsp::art::wheel {

// The wheel of fortune's atlas: the face with its ten coloured sectors and rim, the centre cap,
// the marker, a rim light off and on, and the sectors' pictures "rewards/1" to "rewards/10" made
// from the start-up GUI atlas's reward icons.
void drawWheelAtlas(SpriteSet& wheel, const SpriteSet& gui);
// The map button's pictures, in the start-up GUI atlas: a small wheel and its exclamation mark.
void drawWheelButton(SpriteSet& gui);

} // namespace wsp::art::wheel
