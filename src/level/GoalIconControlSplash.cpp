/*
 * Runs a goal card of the start splash from its small state to its removal. init() chooses the
 * picture or its animation, appearWithBeams() grows the card and then its text, and
 * startTweenToTarget() flies the picture off and detaches the card. setTweenTargetPos() has to
 * come before that last step, or the card fades in place. The timed steps need a scheduler and are
 * skipped without one.
 */
#include "level/GoalIconControlSplash.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "data/CurrentGameGoalData.h"
#include "level/GoalPictures.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

GoalIconControlSplash::GoalIconControlSplash(const ControlArgs& args) : BaseControl(args) {}

GoalIconControlSplash::~GoalIconControlSplash() {
    // Covers a card destroyed without dispose(), so that no tween stays registered under its
    // address.
    if (Scheduler* s = scheduler()) s->removeTweens(this);
}

void GoalIconControlSplash::bindParts(LayoutBindings& bindings) {
    bindings.bind("_counetTF", _counetTF);
    bindings.bind("_background", _background);
    bindings.bind("_blinkAnimation", _blinkAnimation);
}

Scheduler* GoalIconControlSplash::scheduler() const { return _services != nullptr ? _services->scheduler : nullptr; }

DisplayObjectContainer& GoalIconControlSplash::pictureHolder() { return GoalPictures::holder(*this); }

void GoalIconControlSplash::init(std::shared_ptr<CurrentGameGoalData> data, const std::string& text) {
    _data = std::move(data);
    const std::string ident = _data ? _data->ident().value_or("") : std::string();
    DisplayObjectContainer& holder = pictureHolder();
    _actualIcon = GoalPictures::pick(holder, ident);
    Scheduler* s = scheduler();
    // The still picture is only hidden, not removed, because the animation copies its position and
    // scale.
    if (_actualIcon->parent() != nullptr && s != nullptr && _animations != nullptr && _animations->checkMovieExists(ident)) {
        _actualIcon->setVisible(false);
        _animation = std::make_shared<QuavlePlayer>(*s, _animations->createMovie(ident), true);
        _animation->setPosition(_actualIcon->x(), _actualIcon->y());
        _animation->setScaleX(_actualIcon->scaleX());
        _animation->setScaleY(_actualIcon->scaleY());
        // Index 1 puts the animation just above the bottom child; in an empty holder the index
        // drops to 0.
        holder.addChildAt(_animation, std::min(1, holder.numChildren()));
        // Stands still on the last frame: 30 frames give index 29. The lower bound keeps a movie
        // without frames at 0.
        _animation->gotoAndStop(std::max(0, _animation->movie()->numFrames() - 1));
    }
    if (_counetTF) _counetTF->setText(text);
}

// Null means that nothing can fly, which makes startTweenToTarget() fade the whole card instead.
DisplayObject* GoalIconControlSplash::flyingPicture() const {
    if (_animation) return _animation.get();
    return _actualIcon && _actualIcon->parent() != nullptr ? _actualIcon.get() : nullptr;
}

void GoalIconControlSplash::setHidden() { setVisible(false); }

void GoalIconControlSplash::setSmall() {
    setScale(SMALL_SCALE);
    // The text has its own, smaller scale because startAppearText() grows it separately from the
    // card.
    if (_counetTF) _counetTF->setScale(SMALL_TEXT_SCALE);
}

void GoalIconControlSplash::appearWithBeams() {
    setVisible(true);
    Scheduler* s = scheduler();
    if (s == nullptr) return;
    if (_blinkAnimation && _animations != nullptr && _animations->checkMovieExists("reward_beams")) {
        _beams = std::make_shared<QuavlePlayer>(*s, _animations->createMovie("reward_beams"), true);
        _blinkAnimation->addChild(_beams);
        _beams->play(false);
        s->tween(std::static_pointer_cast<ITweenTarget>(_beams), BEAMS_DURATION).animate("alpha", 0);
        std::weak_ptr<QuavlePlayer> weakBeams = _beams;
        // The beams go at the moment their fade ends. The weak pointer keeps this call from
        // prolonging their life.
        s->delayCall(BEAMS_DURATION, [weakBeams] {
            if (auto beams = weakBeams.lock()) beams->removeFromParent(true);
        });
    }
    // The tween takes a shared pointer, so the card must already be owned by one when this runs.
    auto self = std::static_pointer_cast<ITweenTarget>(std::static_pointer_cast<DisplayObject>(shared_from_this()));
    s->tween(self, APPEAR_DURATION, "easeOutBack").animate("scaleX", 1).animate("scaleY", 1);
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    // The text starts at 0.2 s, while the card is still growing until 0.43 s, and ends at 0.6 s
    // together with the beams. The lambda uses the raw this only after the weak pointer shows the
    // card still exists.
    s->delayCall(TEXT_DELAY, [weak, this] {
        if (!weak.expired()) startAppearText();
    });
}

void GoalIconControlSplash::startAppearText() {
    Scheduler* s = scheduler();
    if (s == nullptr || !_counetTF) return;
    s->tween(std::static_pointer_cast<ITweenTarget>(_counetTF), TEXT_DURATION, "easeOutBack")
        .animate("scaleX", 1)
        .animate("scaleY", 1);
}

// Position and scale are converted with the holder's present transform. The card should therefore
// stand at its final place and size by now, since moving or scaling it later shifts the target on
// the stage.
void GoalIconControlSplash::setTweenTargetPos(Point globalPos, double scale) {
    DisplayObjectContainer& holder = pictureHolder();
    _targetPoint = holder.globalToLocal(globalPos);
    // `scale` is on the stage; the picture is scaled inside the card.
    const Point a = holder.localToGlobal({0, 0}), b = holder.localToGlobal({1, 0});
    // Length on the stage of one unit in the holder, whatever its rotation. If that is 0.5, a
    // wanted scale of 0.8 becomes 1.6 inside the card. A holder collapsed to nothing would divide
    // by zero, so the scale is then used as given.
    const double drawn = std::hypot(b.x - a.x, b.y - a.y);
    _targetScale = drawn > 1e-9 ? scale / drawn : scale;
    _hasTarget = true;
}

void GoalIconControlSplash::startTweenToTarget() {
    Scheduler* s = scheduler();
    if (s == nullptr) return;
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    DisplayObject* picture = flyingPicture();
    if (_hasTarget && picture != nullptr) {
        // flyingPicture() returns a raw pointer but the tween needs the owning one, so the owner
        // is found by comparison.
        std::shared_ptr<DisplayObject> shared = picture == _animation.get() ? std::static_pointer_cast<DisplayObject>(_animation)
                                                                            : _actualIcon;
        s->tween(std::static_pointer_cast<ITweenTarget>(shared), FLY_DURATION, "easeIn")
            .animate("x", _targetPoint.x)
            .animate("y", _targetPoint.y)
            .animate("scaleX", _targetScale)
            .animate("scaleY", _targetScale);
    } else {
        // Nowhere to fly: the whole card fades where it stands over the flight's time.
        auto self = std::static_pointer_cast<ITweenTarget>(std::static_pointer_cast<DisplayObject>(shared_from_this()));
        s->tween(self, FLY_DURATION).animate("alpha", 0);
    }
    if (_counetTF) {
        // The text is gone at 0.5 + 0.3 = 0.8 s, before the picture lands at 1 s.
        s->tween(std::static_pointer_cast<ITweenTarget>(_counetTF), TEXT_FADE_DURATION)
            .setDelay(TEXT_FADE_DELAY)
            .animate("alpha", 0);
    }
    // Flight and fade both last FLY_DURATION, so one call ends either. The card is detached
    // without being disposed, which leaves dispose() to its holder.
    s->delayCall(FLY_DURATION, [weak] {
        if (auto self = weak.lock()) self->removeFromParent(false);
    });
}

void GoalIconControlSplash::dispose() {
    BaseControl::dispose();
    if (Scheduler* s = scheduler()) {
        // Tweens are registered per object, so clearing the card's own would leave those of the
        // text and the pictures running.
        s->removeTweens(this);
        if (_counetTF) s->removeTweens(_counetTF);
        if (_animation) s->removeTweens(_animation);
        if (_actualIcon) s->removeTweens(_actualIcon);
    }
    if (_animation) {
        _animation->removeFromParent();
        _animation->dispose();
    }
    _animation.reset();
    _data.reset();
}

Rectangle GoalIconControlSplash::getBounds(const DisplayObject* targetSpace) const {
    // Measuring by the background keeps the beams and the flying picture from enlarging the card's
    // reported size.
    if (_background) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
