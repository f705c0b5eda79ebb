#pragma once

#include "core/components/IComponentLogicBrancher.h"

namespace wsp {

// PLACEHOLDER for the game screen's logic brancher until the level flow exists: it starts and
// stops no companion components.
class PlaceholderLogicBrancher : public IComponentLogicBrancher {
public:
    void componentShow() override {}
    void componentHide() override {}
};

} // namespace wsp
