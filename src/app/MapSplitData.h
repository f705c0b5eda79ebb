#pragma once

#include "core/SplitData.h"

namespace wsp {

// The game's model under "split_data": the platform's split group, unchanged for now; it is its
// own class so the game can add to the group without touching the platform.
class MapSplitData : public SplitData {
public:
    std::string_view fullClassName() const override { return "wsp::MapSplitData"; }
};

} // namespace wsp
