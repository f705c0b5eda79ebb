#pragma once

#include "Canvas.h"

// Pictures of the windows before a level that are loaded on demand.
namespace wsp::art::prelevel {

// The need-more-stars window's hints, 150 x 150: 1 a won level's button with its three stars,
// 2 stars flying into the stars counter, 3 the organizer book that spends them on quests.
Canvas starsHint(int index);

} // namespace wsp::art::prelevel
