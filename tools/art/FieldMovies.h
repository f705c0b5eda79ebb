#pragma once

#include <vector>

#include "platform/core/Value.h"

// The movies of the board's libraries, over the image symbols drawn by the chip and cover art.
// Every sequence is followed by a one-frame still labelled with its name and "_end": a player
// that stops after a sequence shows the first frame of the next label, and that still makes it
// the pose the sequence ended on instead of the start of some other sequence.
namespace wsp::art::field {

std::vector<Value> gamefieldMovies();
std::vector<Value> runeMovies();

} // namespace wsp::art::field
