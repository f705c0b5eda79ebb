/*
 * Plays a shared movie through a private frame counter. play() and playAnimation() set the counter
 * and the sequence bounds, advanceTime() moves the counter on the scheduler's ticks, and render()
 * seeks the movie to it just before drawing. Ticks arrive only while the view has joined the
 * scheduler, which create() and setAnimation() see to. dispose() leaves the scheduler and, given a
 * return list, puts the emptied view there; setAnimation() makes it usable again.
 */
#include "scene/VirtualQuavlePlayer.h"

#include "core/animation/Movie.h"
#include "core/animation/QuavlePlayer.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Painter.h"

namespace wsp {

std::shared_ptr<VirtualQuavlePlayer> VirtualQuavlePlayer::create(Scheduler& scheduler,
                                                                 std::shared_ptr<QuavlePlayer> animation,
                                                                 ReturnList* returnToPool) {
    auto view = std::make_shared<VirtualQuavlePlayer>(scheduler, std::move(animation), returnToPool);
    // Joining calls shared_from_this(), which works only once a shared pointer owns the view, so
    // it cannot happen in the constructor.
    view->joinScheduler();
    return view;
}

VirtualQuavlePlayer::VirtualQuavlePlayer(Scheduler& scheduler, std::shared_ptr<QuavlePlayer> animation,
                                         ReturnList* returnToPool)
    : _scheduler(scheduler), _animation(std::move(animation)), _returnToPool(returnToPool) {
    setTouchable(false);
    _playAnimation.reserve(24);
}

VirtualQuavlePlayer::~VirtualQuavlePlayer() {
    _scheduler.remove(this);
    // Delayed calls are filed under this view's key; dropping them here keeps them from running on
    // a dead view.
    _scheduler.removeDelayedCalls(Scheduler::CallKey(callKey()));
}

// The flag makes repeated joins and leaves harmless, so setAnimation() can call either without
// knowing the current state.
void VirtualQuavlePlayer::joinScheduler() {
    if (_inScheduler) return;
    _scheduler.add(std::static_pointer_cast<VirtualQuavlePlayer>(shared_from_this()));
    _inScheduler = true;
}

void VirtualQuavlePlayer::leaveScheduler() {
    if (!_inScheduler) return;
    _scheduler.remove(this);
    _inScheduler = false;
}

// Leaves _removeOnEnd and the sequence bounds alone, since both play methods set them at each
// start.
void VirtualQuavlePlayer::clearPlayState() {
    _playAnimation.clear();
    _isPlaying = false;
    _loop = false;
    _playAnimationSplit = false;
    _currentAnimationFrame = 0;
}

// A new player arrives stopped at frame 0, and that frame is drawn until something is played.
VirtualQuavlePlayer& VirtualQuavlePlayer::setAnimation(std::shared_ptr<QuavlePlayer> animation) {
    clearPlayState();
    _animation = std::move(animation);
    if (_animation) {
        joinScheduler();
    } else {
        leaveScheduler();
    }
    return *this;
}

// The view stays in the scheduler; its ticks return at once because nothing plays.
void VirtualQuavlePlayer::reset(bool) {
    _animation.reset();
    DisplayObject::setRotation(0);
    clearPlayState();
}

void VirtualQuavlePlayer::play(bool loop, bool removeOnEnd) {
    if (!_animation) return;
    // Moving the shared movie does not disturb other views, as each seeks it again before drawing.
    _animation->movie()->goToInternal(0, false);
    _playAnimation = ALL_TIMELINE;
    _isPlaying = true;
    _loop = loop;
    _removeOnEnd = removeOnEnd;
    _currentAnimationFrame = 0;
    _sequenceStart = 0;
    _sequenceLength = static_cast<std::int32_t>(_animation->movie()->allLabels().size());
}

void VirtualQuavlePlayer::playAnimation(const std::string& name, bool loop, bool, bool removeOnEnd) {
    if (!_animation) return;
    const Movie& movie = *_animation->movie();
    const auto start = movie.frameByAnimation().find(name);
    // An unknown name changes nothing: whatever was playing goes on.
    if (start == movie.frameByAnimation().end()) return;
    _removeOnEnd = removeOnEnd;
    _animation->movie()->goToInternal(start->second, false);
    _loop = loop;
    _playAnimation = name;
    _isPlaying = true;
    _sequenceStart = start->second;
    _sequenceLength = movie.getSequenceLength(name);
    _currentAnimationFrame = start->second;
}

// The frame counter is kept, so the view goes on drawing the frame it stopped at.
void VirtualQuavlePlayer::stop() {
    _playAnimation.clear();
    _isPlaying = false;
}

void VirtualQuavlePlayer::advanceTime(double) {
    if (!_isPlaying || !_animation) return;
    // The flag flips on each tick and the frame moves only when it was set: ticks 1 to 4 from
    // frame 0 give frames 0, 1, 1, 2.
    if (_playAnimationSplit) {
        ++_currentAnimationFrame;
        _playAnimationSplit = false;
    } else {
        _playAnimationSplit = true;
    }
    const bool whole = _playAnimation == ALL_TIMELINE;
    // The whole timeline ends one frame early: its last frame carries only the end label.
    const std::int32_t end = whole ? _sequenceLength - 1 : _sequenceStart + _sequenceLength;
    // A sequence starting at 10 with length 5 has its end at 15; when looping, the tick that
    // reaches 15 sets the counter back to 10, so 15 is not drawn. A whole timeline of length 30
    // wraps at 29.
    if (_currentAnimationFrame < end) return;
    if (_loop) {
        _currentAnimationFrame = whole ? 0 : _sequenceStart;
        return;
    }
    // Stopped before the event goes out, so a listener may start the next animation without it
    // being stopped here afterwards.
    stop();
    // A listener or the removal may let go of the last outside reference.
    auto keep = shared_from_this();
    // _removeOnEnd is read after the listeners ran, so an animation started by one of them decides
    // the removal with its own setting.
    dispatchEventWith(PLAY_COMPLETE);
    if (_removeOnEnd) removeFromParent(true);
}

void VirtualQuavlePlayer::renderAnimation(Painter& painter) {
    if (!_animation) return;
    Movie& movie = *_animation->movie();
    movie.goToInternal(_currentAnimationFrame, false);
    renderShared(painter, movie);
}

void VirtualQuavlePlayer::renderShared(Painter& painter, DisplayObject& object) {
    if (object.alpha() <= 0) return;
    painter.pushState(object);
    object.render(painter);
    painter.popState();
}

void VirtualQuavlePlayer::render(Painter& painter) { renderAnimation(painter); }

void VirtualQuavlePlayer::dispose() {
    DisplayObject::dispose();
    if (_returnToPool != nullptr) {
        // Emptied before it enters the list, so the next user finds no old player or play state.
        // reset() is virtual, which lets a derived view clear its own part too. The list is held
        // by plain pointer and must outlive the view.
        reset(false);
        _returnToPool->push_back(std::static_pointer_cast<VirtualQuavlePlayer>(shared_from_this()));
    }
    _animation.reset();
    leaveScheduler();
}

Rectangle VirtualQuavlePlayer::getBounds(const DisplayObject*) const { return Rectangle{0, 0, 1, 1}; }

double VirtualQuavlePlayer::scaleX() const { return _animation ? _animation->scaleX() : 1; }
double VirtualQuavlePlayer::scaleY() const { return _animation ? _animation->scaleY() : 1; }
double VirtualQuavlePlayer::rotation() const { return _animation ? _animation->rotation() : 0; }
double VirtualQuavlePlayer::alpha() const { return _animation ? _animation->alpha() : 1; }

} // namespace wsp
