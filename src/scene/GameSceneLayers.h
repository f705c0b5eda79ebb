#pragma once

#include <memory>

namespace wsp {

class DisplayObjectContainer;

// The two containers the effects draw into, one pair per level scene: the scene writes the
// effects layer (above the board), the board writes the background-effects layer (over the cells,
// under the chips). The board settings hold no display objects, so these live here and the board,
// the effects manager and the scene share one instance.
struct GameSceneLayers {
    std::shared_ptr<DisplayObjectContainer> effectsLayer;
    std::shared_ptr<DisplayObjectContainer> backgroundFXLayer;
};

} // namespace wsp
