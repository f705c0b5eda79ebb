#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"

// Movies of the window library, the bonus-phase library and the character libraries.
namespace wsp::art::windows {

std::vector<Value> guiMovies();
std::vector<Value> magicTimeMovies();
// One movie per emotion, "<ident>_<emotion>", over the images of the same name.
std::vector<Value> characterMovies(const std::string& ident, const std::vector<std::string>& emotions);

} // namespace wsp::art::windows
