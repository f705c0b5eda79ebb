/*
 * Drives a movie from scheduler ticks and decides from its labels when playback loops or ends.
 * play() connects onLabel() to the movie and registers with the scheduler; advanceTime() then
 * moves the movie, whose labels come back into onLabel() during that same call. There the movie is
 * sent back to loop, or end() steps back one frame and stops. The other ways to halt,
 * gotoAndStop(), reset() and leaving the stage, also go through stop(), so each of them announces
 * completion.
 */
#include "core/animation/QuavlePlayer.h"

#include <algorithm>

#include "core/Logger.h"
#include "core/animation/IQuavlePlayerPool.h"
#include "core/animation/LibraryMold.h"
#include "core/animation/QuavlePlayerEvent.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

QuavlePlayer::QuavlePlayer(Scheduler& scheduler, std::shared_ptr<Movie> movie, bool dontResetWhenRemovedFromStage,
                           IQuavlePlayerPool* pool)
    : _scheduler(scheduler), _movie(std::move(movie)), _pool(pool) {
    addChild(_movie);
    if (!dontResetWhenRemovedFromStage) {
        addEventListener(REMOVED_FROM_STAGE, [this](const Event& event) {
            // A removal event that arrives here for a child has another target and leaves the
            // player running.
            if (event.target() == this) onRemovedFromStage();
        });
    }
}

QuavlePlayer::~QuavlePlayer() {
    _movie->labelPassed.disconnect(this);
    _scheduler.remove(this);
}

void QuavlePlayer::play(bool loop, bool removeOnEnd) {
    _loop = loop;
    _removeOnEnd = removeOnEnd;
    // Dropping the old connection first keeps one per player, so a second play() does not get each
    // label twice.
    _movie->labelPassed.disconnect(this);
    _movie->labelPassed.connect([this](const std::string& label) { onLabel(label); }, this);
    _isPlaying = true;
    _scheduler.add(std::static_pointer_cast<QuavlePlayer>(shared_from_this()));
}

void QuavlePlayer::playAnimation(const std::string& label, bool loop, bool destroyOnEnd) {
    if (_movie->hasLabel(label)) {
        _sequence = label;
        _movie->goTo(label);
    } else {
        // Parts, not one joined text: with logging off a missing label costs no allocation.
        log("QuavlePlayer", "no animation", label, _movie->name());
    }
    play(loop, destroyOnEnd);
}

void QuavlePlayer::stop() {
    _movie->labelPassed.disconnect(this);
    // Stopped before the announcement, so a listener that plays again is not undone here.
    _isPlaying = false;
    _scheduler.remove(this);
    dispatchEventWith(QuavlePlayerEvent::PLAY_COMPLETE);
}

void QuavlePlayer::gotoAndStop(std::int32_t frame) {
    _movie->goTo(frame);
    stop();
}

void QuavlePlayer::gotoAndStop(const std::string& label) {
    _movie->goTo(label);
    stop();
}

void QuavlePlayer::reset(const std::string& key) {
    setPosition(-1, -1);
    setScale(1);
    setPivotX(0);
    setPivotY(0);
    setRotation(0);
    setAlpha(1);
    setName(key);
    _movie->labelPassed.disconnect(this);
    // With the label connection already gone, this jump cannot reach onLabel() and loop or end the
    // playback.
    _movie->goTo(0);
    stop();
}

void QuavlePlayer::dispose() {
    reset(name());
    Sprite::dispose();
}

void QuavlePlayer::advanceTime(double time) {
    if (parent() == nullptr || !_isPlaying) return;
    if (_skipTick) {
        _skipTick = false;
        return;
    }
    _skipTick = true;
    // Keeps the player alive should a "playComplete" listener let go of it.
    auto keep = weak_from_this().lock();
    _movie->advanceTime(time);
}

void QuavlePlayer::onLabel(const std::string& label) {
    if (!_isPlaying) return;
    if (_sequence) {
        // The sequence's own start label is not its end; the next different label is.
        if (label == *_sequence) return;
        if (_loop) {
            _movie->goTo(*_sequence);
            return;
        }
        _sequence.reset();
        end();
        return;
    }
    if (label != MovieMold::LAST_FRAME) return;
    if (_loop) {
        _movie->goToInternal(0, false);
        return;
    }
    end();
}

void QuavlePlayer::end() {
    // The frame before the ending label is already on screen.
    _movie->goToInternal(_movie->frame() - 1, false);
    stop();
    // Read after stop(): a listener that calls play() from the announcement has set this flag
    // anew.
    if (_removeOnEnd) removeFromParent();
}

void QuavlePlayer::onRemovedFromStage() {
    stop();
    if (_pool != nullptr) {
        _pool->animationToPOOL(name(), std::static_pointer_cast<QuavlePlayer>(shared_from_this()));
    } else {
        reset(name());
    }
}

double QuavlePlayer::getSequenceDuration(const std::string& label) const {
    return _movie->getSequenceLength(label) / LibraryMold::FRAME_RATE;
}

std::int32_t QuavlePlayer::getSequenceLength(const std::string& label) const {
    // Ten frames give 2 * 10 - 2 = 18 ticks; one frame gives 0, and a length of 0 would give -2,
    // which max() lifts to 0.
    return std::max(0, 2 * _movie->getSequenceLength(label) - 2);
}

} // namespace wsp
