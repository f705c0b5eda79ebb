#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

// Movies of the window library, the bonus-phase library and the character libraries.
namespace wsp::art::windows {

std::vector<Value> guiMovies();
// The level HUD's movies: "boster_1".."boster_5" ("Stop", "Activate"), "counter_5" and
// "counter_10" (one "duration" sequence), and one looping movie per hint ident.
std::vector<Value> hudMovies();
// Hint ident and the gui picture its movie shows.
const std::vector<std::pair<std::string, std::string>>& hintPictures();
std::vector<Value> magicTimeMovies();
// One movie per emotion, "<ident>_<emotion>", over the images of the same name.
std::vector<Value> characterMovies(const std::string& ident, const std::vector<std::string>& emotions);

} // namespace wsp::art::windows
