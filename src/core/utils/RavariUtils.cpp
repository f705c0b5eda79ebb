/*
 * Makes animation players from a library's movies and lets a finished tween take its target off
 * the display tree.
 */
#include "core/utils/RavariUtils.h"

#include "core/animation/Library.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

std::shared_ptr<QuavlePlayer> RavariUtils::createQuavleAnimation(const std::string& animationName, Library& library,
                                                                 Scheduler& scheduler) {
    return std::make_shared<QuavlePlayer>(scheduler, library.createMovie(animationName), true);
}

Tween& RavariUtils::removeOnComplete(Tween& tween, const std::shared_ptr<DisplayObject>& target) {
    // The handler holds the target weakly, so a pending tween does not keep the object alive.
    std::weak_ptr<DisplayObject> weak = target;
    return tween.onComplete([weak] {
        if (auto alive = weak.lock()) alive->removeFromParent(onCompleteArgsTrue);
    });
}

} // namespace wsp
