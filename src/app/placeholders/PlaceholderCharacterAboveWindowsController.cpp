/*
 * Runs the character clip from showing to hiding. post_component_show() replaces an earlier clip,
 * slides the new one in and starts its looped animation, while a stage listener keeps it in its
 * corner. changeIdleAnimation() works on that clip through play(), and component_hide() drops both
 * listener and clip. While there is no clip, animation requests do nothing.
 */
#include "app/placeholders/PlaceholderCharacterAboveWindowsController.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/BaseComponentViewer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"

namespace wsp {

void PlaceholderCharacterAboveWindowsController::post_component_show() {
    BaseComponentController::post_component_show();
    if (_clip) _clip->removeFromParent(true);
    _clip.reset();
    const std::string clipName = additionalControllerParams["clipName"].asString();
    LibraryAssetManager* library = _component.animations();
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (library == nullptr || scheduler == nullptr || !library->checkMovieExists(clipName)) {
        log(*this, "no character clip", clipName);
        return;
    }
    _clip = std::make_shared<QuavlePlayer>(*scheduler, library->createMovie(clipName), true);
    const Point at = restingPlace();
    // Only x is animated, so the clip starts at its final height, SLIDE_DISTANCE to the left of
    // its resting place.
    _clip->setPosition(at.x - SLIDE_DISTANCE, at.y);
    _clip->setTouchable(false);
    _component.addChild(_clip);
    doTween(_clip, SLIDE_TIME)->animate("x", at.x);
    play(additionalControllerParams["animation"].asString(), true);
    // The listener outlives a single clip, so the id check keeps repeated shows from adding a
    // second one.
    if (_services->stage != nullptr && _resizeListener == 0) {
        _resizeListener = _services->stage->addEventListener(Stage::RESIZE, [this](const Event&) {
            if (!_clip) return;
            // A slide still under way ends at once, at the new corner.
            const Point to = restingPlace();
            _clip->setY(to.y);
            if (_services->scheduler != nullptr) _services->scheduler->removeTweens(_clip);
            _clip->setX(to.x);
        });
    }
}

Point PlaceholderCharacterAboveWindowsController::restingPlace() const {
    const double height = _services != nullptr && _services->stage != nullptr ? _services->stage->stageHeight() : 650;
    // The clip's origin is its centre: its lower-left corner stands at the stage's.
    const Rectangle bounds = _clip->getBounds(_clip.get());
    // Bounds are in the clip's own coordinates: with x -100, y -150 and height 300 on a stage 650
    // high, the origin goes to x 100, y 500.
    return {-bounds.x, height - (bounds.y + bounds.height)};
}

void PlaceholderCharacterAboveWindowsController::play(const std::string& animation, bool loop) {
    if (!_clip) return;
    if (_clip->hasAnimation(animation)) {
        _clip->playAnimation(animation, loop);
    } else {
        log(*this, "the clip has no animation", animation);
    }
}

void PlaceholderCharacterAboveWindowsController::changeIdleAnimation(const std::string& nextAnimation,
                                                                    const std::string& transitionAnimation) {
    if (!_clip) return;
    // With no usable transition the next animation starts at once.
    if (transitionAnimation.empty() || !_clip->hasAnimation(transitionAnimation)) {
        play(nextAnimation, true);
        return;
    }
    play(transitionAnimation, false);
    // The wait is the transition's length in frames. play() checks the clip again when it ends, as
    // a hide may have dropped it meanwhile.
    doDelayByFrames([this, nextAnimation] { play(nextAnimation, true); },
                    static_cast<double>(_clip->getSequenceLength(transitionAnimation)));
}

void PlaceholderCharacterAboveWindowsController::component_hide() {
    // The listener captures this controller, so it must not stay on the stage after the hide.
    if (_resizeListener != 0 && _services != nullptr && _services->stage != nullptr) {
        _services->stage->removeEventListener(Stage::RESIZE, _resizeListener);
    }
    _resizeListener = 0;
    if (_clip) _clip->removeFromParent(true);
    _clip.reset();
    BaseComponentController::component_hide();
}

} // namespace wsp
