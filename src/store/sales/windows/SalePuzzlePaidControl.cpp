/*
 * Puts the reward tiles and the background piece into a paid puzzle control and takes them out
 * again. `fill` only adds, so `clear` has to run before it, or the content of the last fill would
 * stay underneath.
 */
#include "store/sales/windows/SalePuzzlePaidControl.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/ui/LayoutGroup.h"
#include "store/sales/windows/SaleRewardControl.h"

namespace wsp {

void SalePuzzlePaidControl::bindParts(LayoutBindings& bindings) {
    BasePuzzleSaleProductControl::bindParts(bindings);
    bindings.bind("_rewardsContainer", _rewardsContainer);
    bindings.bind("_imageContainer", _imageContainer);
}

void SalePuzzlePaidControl::fill(const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool taken,
                                 std::shared_ptr<DisplayObject> piece) {
    if (_imageBackgroundContainer && piece) _imageBackgroundContainer->addChild(std::move(piece));
    if (_rewardsContainer) {
        for (const auto& reward : rewards) {
            if (reward) _rewardsContainer->addChild(reward);
        }
        // Lays the tiles out now, so they have their places before `finishFill` runs.
        if (auto* group = dynamic_cast<LayoutGroup*>(_rewardsContainer.get())) group->validate();
    }
    finishFill(taken);
}

void SalePuzzlePaidControl::clear() {
    if (_imageBackgroundContainer) _imageBackgroundContainer->removeChildren(true);
    if (_imageContainer) _imageContainer->removeChildren(true);
    // The reward tiles belong to whoever made them.
    if (_rewardsContainer) _rewardsContainer->removeChildren(false);
}

void SalePuzzlePaidControl::dispose() {
    stopListening();
    // Takes the tiles out before the base is disposed, so that they are no longer children of this
    // control by then.
    clear();
    BasePuzzleSaleProductControl::dispose();
}

} // namespace wsp
