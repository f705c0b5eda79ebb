#pragma once

#include "Canvas.h"

// The rating window's picture: five golden stars over a green hill under a blue sky, 420 x 200.
namespace wsp::art::feedback {

Canvas ratingPicture();

} // namespace wsp::art::feedback
