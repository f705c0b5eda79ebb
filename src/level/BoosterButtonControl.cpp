/*
 * Shows one booster as a button with its picture or movie, its count and a lock. init() ties the
 * button to the booster's data, and each change event runs update(), which rewrites the count and
 * lets updateLeaves() choose the leaf. setLocked() switches between two touch targets and hides
 * the count; updateLeaves() reads the visibility of _value, so the lock also holds when the count
 * changes later.
 */
#include "level/BoosterButtonControl.h"

#include <string>

#include "core/ApplicationServices.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "data/QuantityData.h"
#include "data/UserBoosterData.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

BoosterButtonControl::BoosterButtonControl(const ControlArgs& args) : BaseControl(args) {}

void BoosterButtonControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_value", _value);
    bindings.bind("_iconContainer", _iconContainer);
    bindings.bind("_containerButton", _containerButton);
    bindings.bind("_alphaContainerButton", _alphaContainerButton);
    bindings.bind("_background", _background);
    bindings.bind("_leafOrange", _leafOrange);
    bindings.bind("_leafGreen", _leafGreen);
    bindings.bind("_lock", _lock);
    bindings.bind("_locker_1", _locker_1);
    bindings.bind("_locker_2", _locker_2);
    bindings.bind("_hintContainer", _hintContainer);
    bindings.bind("_hintText", _hintText);
}

void BoosterButtonControl::init(std::shared_ptr<UserBoosterData> data) {
    // Must come before _data is replaced, because the listener can only be taken off the object it
    // was added to.
    stopListening();
    _data = std::move(data);
    _boosterIdent = _data ? _data->getSubtype().value_or("") : std::string();
    if (_iconContainer) {
        const std::string own = "_booster" + _boosterIdent;
        // A subtype that does not start with a number gives 0, which matches no child position, so
        // no movie is made for it.
        const int number = std::atoi(_boosterIdent.c_str());
        for (int i = 0; i < _iconContainer->numChildren(); ++i) {
            DisplayObject* child = _iconContainer->getChildAt(i);
            // Only images whose names start with "_booster" are switched; other children keep
            // their visibility. For subtype "3" the image "_booster3" is shown.
            if (dynamic_cast<Image*>(child) != nullptr && child->name().starts_with("_booster")) child->setVisible(child->name() == own);
            Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
            // The movie is made when the loop reaches the child at the booster's number, counted
            // from 1: subtype "3" needs a child at index 2. The test of _animation keeps a second
            // init() from adding another movie.
            if (i + 1 == number && !_animation && _animations != nullptr && scheduler != nullptr &&
                _animations->checkMovieExists("boster_" + _boosterIdent)) {
                _animation = std::make_shared<QuavlePlayer>(*scheduler, _animations->createMovie("boster_" + _boosterIdent), true);
                _animation->setPosition(ANIMATION_X, ANIMATION_Y);
                _animation->setTouchable(true);
                if (_animation->hasAnimation("Stop")) _animation->gotoAndStop("Stop");
                _iconContainer->addChild(_animation);
                // The picture under the animation would show twice.
                if (auto* picture = _iconContainer->getChildByName(own)) picture->setVisible(false);
            }
        }
    }
    if (_data) _changeListener = _data->addEventListener(QuantityData::CHANGE, [this](const Event&) { update(); });
    update();
}

void BoosterButtonControl::activate(bool on) {
    if (!_animation) return;
    const char* label = on ? "Activate" : "Stop";
    // If the movie lacks the label, it stays in the state it is in.
    if (_animation->hasAnimation(label)) _animation->playAnimation(label, true);
}

void BoosterButtonControl::resetPosition() {
    if (!_animation) return;
    // Undoes any move of the movie made through its position and, where the label exists, puts it
    // back to rest.
    _animation->setPosition(ANIMATION_X, ANIMATION_Y);
    if (_animation->hasAnimation("Stop")) _animation->gotoAndStop("Stop");
}

void BoosterButtonControl::update() {
    // A changed count also closes an open hint.
    showHint(false);
    const double count = _data ? _data->getValue() : 0;
    // The fraction is cut off, so 2.9 shows as "2"; a count of 0 or below, or missing data, shows
    // "+".
    if (_value) _value->setText(count > 0 ? std::to_string(static_cast<long long>(count)) : std::string("+"));
    updateLeaves();
}

void BoosterButtonControl::updateLeaves() {
    const bool shown = _value && _value->visible();
    const double count = _data ? _data->getValue() : 0;
    // Orange stands for exactly 0 and green for more than 0, so the two are never shown together;
    // a negative count shows neither.
    if (_leafOrange) _leafOrange->setVisible(shown && count == 0);
    if (_leafGreen) _leafGreen->setVisible(shown && count > 0);
}

void BoosterButtonControl::setLocked(bool locked) {
    _locked = locked;
    // Has to be set before updateLeaves() runs below, which shows a leaf only while _value is
    // visible.
    if (_value) _value->setVisible(!locked);
    for (const auto& part : {_lock, _locker_1, _locker_2}) {
        if (part) part->setVisible(locked);
    }
    if (locked) {
        if (_leafOrange) _leafOrange->setVisible(false);
        if (_leafGreen) _leafGreen->setVisible(false);
        if (_containerButton) _containerButton->setTouchable(false);
        // While locked, this second button takes the touches in place of _containerButton, so a
        // locked booster can still react to a tap.
        if (_alphaContainerButton) {
            _alphaContainerButton->setVisible(true);
            _alphaContainerButton->setTouchable(true);
        }
    } else {
        updateLeaves();
        if (_containerButton) _containerButton->setTouchable(true);
        if (_alphaContainerButton) {
            _alphaContainerButton->setTouchable(false);
            _alphaContainerButton->setVisible(false);
        }
    }
}

void BoosterButtonControl::setHintText(const std::string& text) {
    if (_hintText) _hintText->setText(text);
}

void BoosterButtonControl::showHint(bool value) {
    if (_hintContainer) _hintContainer->setVisible(value);
}

bool BoosterButtonControl::hintShown() const { return _hintContainer && _hintContainer->visible(); }

void BoosterButtonControl::stopListening() {
    // An id of 0 means that no listener is registered, which makes repeated calls do nothing.
    if (_data && _changeListener != 0) _data->removeEventListener(QuantityData::CHANGE, _changeListener);
    _changeListener = 0;
}

void BoosterButtonControl::dispose() {
    BaseControl::dispose();
    // Needs _data to remove the listener, so it runs before the pointer is released.
    stopListening();
    _data.reset();
}

Rectangle BoosterButtonControl::getBounds(const DisplayObject* targetSpace) const {
    // The background sets the bounds, so the hint or a moving movie does not change the button's
    // size.
    if (_background) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
