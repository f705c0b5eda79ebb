/*
 * Slides an animated character in from the left to an anchor in the layout and plays its idle
 * animation there. init() makes the clip, places it unseen and starts the slide a frame later;
 * hideChar() and showChar() move it out and back, and hide() drops it. Each move reads the anchor
 * anew and removes running tweens first. _aside tells a resize which of the two places to restore,
 * and _entering tells whether the window's show animation still has to be reported complete.
 */
#include "service_windows/CharacterAboveWindowsComponentViewer.h"

#include <exception>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Orientation.h"
#include "platform/display/Stage.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

CharacterAboveWindowsComponentViewer::CharacterAboveWindowsComponentViewer(const ComponentViewerArgs& args, ClipSource pool)
    : BaseComponentViewer(args), _pool(std::move(pool)) {}

void CharacterAboveWindowsComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_leftBottomPos", _leftBottomPos);
    bindings.bind("_portraitPos", _portraitPos);
}

// The portrait marker counts only on a portrait stage; if it is missing, or the stage is
// horizontal, the left-bottom marker is used. With neither marker the bottom left corner serves,
// so a stage 768 high gives (0, 768), and no stage at all gives (0, 0).
Point CharacterAboveWindowsComponentViewer::anchor() const {
    // Drawing lays the layout out; reading it before the next drawing must not see stale places.
    if (_layout) _layout->validate();
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    const bool portrait = stage != nullptr && !isHorizontalStage(stage->stageWidth(), stage->stageHeight());
    if (portrait && _portraitPos) return {_portraitPos->x(), _portraitPos->y()};
    if (_leftBottomPos) return {_leftBottomPos->x(), _leftBottomPos->y()};
    return {0, stage != nullptr ? stage->stageHeight() : 0};
}

// A pool that throws or answers null is not final: the clip is then made from the animation
// library, if that knows the name. Null means that neither source had it, and callers must check
// for it.
std::shared_ptr<QuavlePlayer> CharacterAboveWindowsComponentViewer::makePlayer(const std::string& clipName) {
    if (_pool) {
        try {
            if (std::shared_ptr<QuavlePlayer> player = _pool(clipName)) return player;
        } catch (const std::exception& error) {
            log(*this, "the pool cannot make", clipName, ":", error.what());
        }
    }
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (_animations != nullptr && scheduler != nullptr && _animations->checkMovieExists(clipName)) {
        return std::make_shared<QuavlePlayer>(*scheduler, _animations->createMovie(clipName), true);
    }
    return nullptr;
}

void CharacterAboveWindowsComponentViewer::init(const std::string& clipName, const Value&, const std::string& animation) {
    // A repeated init() replaces the character instead of adding a second one.
    if (_character) _character->removeFromParent(true);
    _character = makePlayer(clipName);
    _aside = false;
    if (!_character) {
        log(*this, "no character clip", clipName);
        return;
    }
    DisplayObjectContainer* parent = _layout ? static_cast<DisplayObjectContainer*>(_layout.get()) : this;
    const Point at = anchor();
    _character->setTouchable(false);
    _character->setAlpha(0);
    // Starts transparent and one slide distance left of the anchor, the same place hideChar()
    // sends it to.
    _character->setX(at.x - SLIDE_DISTANCE);
    parent->addChild(_character);
    play(animation, true);
    // The slide is the window's show animation: the window is complete once she stands.
    _entering = true;
    // One completion is owed to the base for the whole entry; entered() settles it through
    // tweenComplete().
    _startTweensCount = 1;
    // The anchor has its place once the layout has been laid out, a frame from now.
    doDelayByFrames([this] {
        // The window may have been hidden during the frame of waiting, which leaves no character.
        if (!_character) return;
        _character->setY(anchor().y);
        slideIn();
    }, 1);
}

void CharacterAboveWindowsComponentViewer::slideIn() {
    const Point at = anchor();
    // A slide out that is still running would go on changing the same properties. With it removed,
    // the new slide starts from wherever the character is now.
    if (_services != nullptr && _services->scheduler != nullptr) _services->scheduler->removeTweens(_character);
    doTween(_character, SHOW_TIME, "easeOut")
        ->animate("x", at.x)
        .animate("y", at.y)
        .animate("alpha", SHOW_ALPHA)
        .onComplete([this] { entered(); });
}

// Reached from the end of a slide, from hideChar() and from a resize. The flag lets only the first
// of them report, so later slides do not complete the window again.
void CharacterAboveWindowsComponentViewer::entered() {
    if (!_entering) return;
    _entering = false;
    tweenComplete();
}

void CharacterAboveWindowsComponentViewer::hideChar() {
    _aside = true;
    if (!_character) return;
    // Has to be reported here, because removing the entry tween below also drops its completion
    // callback and the window would never count as shown.
    entered();
    const Point at = anchor();
    if (_services != nullptr && _services->scheduler != nullptr) _services->scheduler->removeTweens(_character);
    doTween(_character, HIDE_TIME)->animate("x", at.x - SLIDE_DISTANCE).animate("y", at.y).animate("alpha", 0);
}

void CharacterAboveWindowsComponentViewer::showChar() {
    _aside = false;
    if (_character) slideIn();
}

// An unknown label is logged and the current animation goes on.
void CharacterAboveWindowsComponentViewer::play(const std::string& label, bool loop) {
    if (!_character) return;
    if (!_character->hasAnimation(label)) {
        log(*this, "the character has no animation", label);
        return;
    }
    _character->playAnimation(label, loop);
}

void CharacterAboveWindowsComponentViewer::changeIdleAnimation(const std::string& nextAnimation,
                                                             const std::string& transitionAnimation) {
    if (!_character) return;
    // A change that comes while a transition still plays replaces its follow-up.
    if (_idleCall != 0 && _services != nullptr && _services->scheduler != nullptr) _services->scheduler->cancel(_idleCall);
    _idleCall = 0;
    // Without a usable transition the next idle animation starts at once.
    if (transitionAnimation.empty() || !_character->hasAnimation(transitionAnimation)) {
        play(nextAnimation, true);
        return;
    }
    play(transitionAnimation, false);
    // The wait is the transition's own length: one of 40 frames plays once and the looping idle
    // follows 40 frames later.
    _idleCall = doDelayByFrames([this, nextAnimation] {
        // Cleared as the call runs, so a later change does not try to cancel a call that is
        // already over.
        _idleCall = 0;
        play(nextAnimation, true);
    }, static_cast<double>(_character->getSequenceLength(transitionAnimation)));
}

void CharacterAboveWindowsComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    if (!_character) return;
    // The anchor moves with the layout, laid out a frame from now; a slide under way ends there.
    doDelayByFrames([this] {
        if (!_character) return;
        if (_services != nullptr && _services->scheduler != nullptr) _services->scheduler->removeTweens(_character);
        const Point at = anchor();
        // Jumps to its place instead of sliding: at the anchor and opaque, or one slide distance
        // to the left and transparent when aside.
        _character->setPosition(_aside ? at.x - SLIDE_DISTANCE : at.x, at.y);
        _character->setAlpha(_aside ? 0 : 1);
        // If the resize cut the entry slide short, its completion is reported here in place of the
        // removed callback.
        entered();
    }, 1);
}

void CharacterAboveWindowsComponentViewer::hide() {
    BaseComponentViewer::hide();
    _idleCall = 0;
    // Cleared without tweenComplete(), so an entry broken off by the hide is not reported as
    // complete.
    _entering = false;
    if (_character) _character->removeFromParent(true);
    // The delayed callbacks test this pointer, so one that still runs after the hide finds nothing
    // to move.
    _character.reset();
    _aside = false;
}

} // namespace wsp
