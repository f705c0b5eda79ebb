/*
 * Shows one goal as a tile and keeps it in step with the goal's data. init() subscribes to the
 * data, chooses the picture or its movie and asks updateDisplayingValue() for the first value;
 * later change events take the same path with a tween. The _suspended flag cuts that path while
 * the content is hidden, and setContentVisible() catches up when it is shown again.
 */
#include "level/AbstractGoalIconControl.h"

#include "core/ApplicationServices.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/events/CurrentGameDataEvent.h"
#include "data/CurrentGameGoalData.h"
#include "level/GoalPictures.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

AbstractGoalIconControl::AbstractGoalIconControl(const ControlArgs& args) : BaseControl(args) {}

// Tweens on _valueOwner point into this object, so they must be gone before its memory is.
AbstractGoalIconControl::~AbstractGoalIconControl() {
    if (Scheduler* s = scheduler()) s->removeTweens(&_valueOwner);
}

void AbstractGoalIconControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_counetTF", _counetTF);
    bindings.bind("_background", _background);
    bindings.bind("_container", _container);
    bindings.bind("_tick", _tick);
    bindings.bind("_separator", _separator);
}

Scheduler* AbstractGoalIconControl::scheduler() const { return _services != nullptr ? _services->scheduler : nullptr; }

DisplayObjectContainer& AbstractGoalIconControl::pictureHolder() { return GoalPictures::holder(*this); }

void AbstractGoalIconControl::init(std::shared_ptr<CurrentGameGoalData> data, bool displayTargetsLeftMode) {
    (void)displayTargetsLeftMode;
    // init() may be called again, so the listener is taken off the old data before _data is
    // replaced. With null data the tile ends up without a listener.
    if (_data && _goalListener != 0) _data->removeEventListener(CurrentGameDataEvent::GOALS_CHANGE, _goalListener);
    _goalListener = 0;
    _data = std::move(data);
    if (!_data) return;
    _goalListener = _data->addEventListener(CurrentGameDataEvent::GOALS_CHANGE, [this](const Event&) { onGoalsChange(); });
    if (_tick) _tick->setVisible(false);
    pickPicture();
    updateDisplayingValue(false);
}

void AbstractGoalIconControl::pickPicture() {
    const std::string ident = _data->ident().value_or("");
    DisplayObjectContainer& holder = pictureHolder();
    _actualIcon = GoalPictures::pick(holder, ident);
    // A picture without a parent is not part of the layout, so no movie is put in its place.
    if (_actualIcon->parent() == nullptr) return;
    Scheduler* s = scheduler();
    if (_animations == nullptr || s == nullptr || !_animations->checkMovieExists(ident)) return;
    _actualIcon->setVisible(false);
    if (!_animation) {
        _animation = std::make_shared<QuavlePlayer>(*s, _animations->createMovie(ident), true);
        if (_container) {
            _container->addChild(_animation);
        } else {
            _animation->setPosition(_actualIcon->x(), _actualIcon->y());
            // The index is capped by the number of children: a holder with one child takes the
            // movie at 1, a fuller one at 2.
            holder.addChildAt(_animation, std::min(2, holder.numChildren()));
        }
    }
    // Rests on the last frame: a movie of 30 frames stops at 29, and an empty one at 0 instead of
    // -1.
    _animation->gotoAndStop(std::max(0, _animation->movie()->numFrames() - 1));
}

void AbstractGoalIconControl::onGoalsChange() {
    // Nothing is lost by ignoring the event, since setContentVisible(true) reads the current value
    // again.
    if (_suspended) return;
    playActivate();
    updateDisplayingValue(true);
}

void AbstractGoalIconControl::playActivate() {
    if (_animation && _animation->hasAnimation("activate")) _animation->playAnimation("activate", false);
}

void AbstractGoalIconControl::setContentVisible(bool value) {
    _suspended = !value;
    if (!value) cancelValueTween();
    if (_counetTF) _counetTF->setVisible(value);
    if (_tick) _tick->setVisible(value);
    if (_animation) {
        if (value && !_animation->visible()) playActivate();
        // Movie and picture are never both switched on here: the picture is touched only when
        // there is no movie.
        _animation->setVisible(value);
    } else if (_actualIcon && _actualIcon->parent() != nullptr) {
        _actualIcon->setVisible(value);
    }
    if (value && _data) {
        updateDisplayingValue(false);
        playActivate();
    }
}

void AbstractGoalIconControl::updateDisplayingValue(bool withTween) {
    (void)withTween;
    cancelValueTween();
}

void AbstractGoalIconControl::cancelValueTween() {
    if (_valueTween != 0) {
        if (Scheduler* s = scheduler()) s->cancel(_valueTween);
    }
    // The id is cleared even without a scheduler, so a stale id is not cancelled later.
    _valueTween = 0;
}

void AbstractGoalIconControl::setColorText(std::uint32_t rgb) {
    if (_counetTF) _counetTF->setColor(rgb);
}

void AbstractGoalIconControl::dispose() {
    BaseControl::dispose();
    cancelValueTween();
    if (Scheduler* s = scheduler()) s->removeTweens(&_valueOwner);
    // The listener has to go before _data is released, because its callback holds a bare pointer
    // to this tile.
    if (_data && _goalListener != 0) _data->removeEventListener(CurrentGameDataEvent::GOALS_CHANGE, _goalListener);
    _goalListener = 0;
    _data.reset();
}

Rectangle AbstractGoalIconControl::getBounds(const DisplayObject* targetSpace) const {
    // The background alone sets the size, so the counter, tick or movie cannot change the tile's
    // bounds.
    if (_background) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
