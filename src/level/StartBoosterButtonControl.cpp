/*
 * Shows the state of one start booster on a button: its picture and either a lock, a check mark or
 * the owned count on a coloured leaf. Setting the data subscribes to it and redraws everything; a
 * later change event redraws the state but leaves the number alone. That old number is where the
 * purchase event starts counting up from, step by step, with the button untouchable meanwhile.
 * Listeners and delayed steps hold a bare pointer to the control, so they are dropped when the
 * data is replaced, on disposal and in the destructor.
 */
#include "level/StartBoosterButtonControl.h"

#include <cmath>
#include <cstdlib>

#include "core/ApplicationServices.h"
#include "data/QuantityData.h"
#include "data/StartUserBoosterData.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// Both calls can follow an earlier dispose(), since they reset the ids they have dealt with.
StartBoosterButtonControl::~StartBoosterButtonControl() {
    stopListening();
    cancelCountUp();
}

void StartBoosterButtonControl::bindParts(LayoutBindings& bindings) {
    BaseControl::bindParts(bindings);
    bindings.bind("_background", _background);
    for (int i = 0; i < 3; ++i) bindings.bind("_booster" + std::to_string(i + 1), _booster[i]);
    bindings.bind("_valueText", _valueText);
    bindings.bind("_leafOrange", _leafOrange);
    bindings.bind("_leafGreen", _leafGreen);
    bindings.bind("_checkImage", _checkImage);
    bindings.bind("_lock", _lock);
    bindings.bind("_hintContainer", _hintContainer);
    bindings.bind("_hintText", _hintText);
    bindings.bind("_button", _button);
}

void StartBoosterButtonControl::partsBound() {
    // The count pulses about its centre.
    if (_valueText) {
        _valueText->setPivotX(_valueText->width() / 2);
        _valueText->setPivotY(_valueText->height() / 2);
        // Moving by half the size makes up for the new pivot, so the text stays where the layout
        // put it: x 10 and width 40 become pivot 20 at x 30.
        _valueText->setPosition(_valueText->x() + _valueText->width() / 2, _valueText->y() + _valueText->height() / 2);
    }
}

void StartBoosterButtonControl::setStartUserBoosterData(std::shared_ptr<StartUserBoosterData> data) {
    // Must come before the data is replaced, because the listeners are removed from the object
    // they were added to.
    stopListening();
    // Otherwise steps still pending for the previous booster would write their numbers over the
    // new one's.
    cancelCountUp();
    _data = std::move(data);
    if (_data) {
        _changeListener = _data->addEventListener(QuantityData::CHANGE, [this](const Event&) { update(false); });
        _buyedListener = _data->addEventListener(StartUserBoosterData::BUYED, [this](const Event&) { onBuyed(); });
    }
    showPicture();
    update(true);
}

std::string StartBoosterButtonControl::getBoosterIdent() const {
    return _data ? _data->getType().value_or("") : std::string();
}

void StartBoosterButtonControl::hintText(const std::string& text) {
    if (_hintText) _hintText->setText(text);
}

void StartBoosterButtonControl::hintVisible(bool visible) {
    if (_hintContainer) _hintContainer->setVisible(visible);
}

void StartBoosterButtonControl::showPicture() {
    // The ident completes the picture's name: "2" selects "_booster2" and hides the other two.
    const std::string own = "_booster" + getBoosterIdent();
    for (const auto& picture : _booster) {
        if (picture) picture->setVisible(picture->name() == own);
    }
}

std::string StartBoosterButtonControl::visiblePicture() const {
    for (const auto& picture : _booster) {
        if (picture && picture->visible()) return picture->name();
    }
    return {};
}

void StartBoosterButtonControl::setLeaf(double count) {
    // Green means at least one is owned; zero or less shows orange, so the two are never both
    // visible.
    if (_leafGreen) _leafGreen->setVisible(count > 0);
    if (_leafOrange) _leafOrange->setVisible(count <= 0);
}

// Hides every state part first and then turns on those of the current state, so nothing is left
// over from the one before. Without data all of them stay hidden.
void StartBoosterButtonControl::update(bool force) {
    setTouchable(true);
    for (const auto& part : {_lock, _leafOrange, _leafGreen, _checkImage}) {
        if (part) part->setVisible(false);
    }
    if (_valueText) _valueText->setVisible(false);
    hintVisible(false);
    if (_data) {
        const double count = _data->getValue();
        if (_data->isUnlocked() && _data->isActivated()) {
            if (_checkImage) _checkImage->setVisible(true);
            if (_leafGreen) _leafGreen->setVisible(true);
        } else if (_data->isUnlocked()) {
            if (_valueText) {
                _valueText->setVisible(true);
                // Written just when forced. On a plain change the old number must stay, because
                // onBuyed() reads it back as the start of its count; overwriting it here would
                // leave nothing to count up.
                if (force) _valueText->setText(count > 0 ? std::to_string(static_cast<long long>(count)) : std::string("+"));
            }
            setLeaf(count);
        } else if (_lock) {
            _lock->setVisible(true);
        }
    }
    // Asked for on each redraw, but it adds a listener only when there is none, as after
    // stopListening().
    listenStage();
}

void StartBoosterButtonControl::onBuyed() {
    if (!_data) return;
    // A second purchase during a count drops the remaining steps and starts again from the number
    // visible at that moment.
    cancelCountUp();
    // Touch returns in the closing call below or, without a scheduler, through update().
    setTouchable(false);
    const double count = _data->getValue();
    setLeaf(count);
    if (_checkImage) _checkImage->setVisible(false);
    if (_valueText) _valueText->setVisible(true);
    const std::string text = _valueText ? _valueText->text() : std::string();
    const int shown = text == "+" ? 0 : std::atoi(text.c_str());
    // With "2" shown and 5 owned there are 3 steps, writing 3, 4 and 5. A "+" counts as 0. If the
    // owned count is not above the shown one there are no steps, and the text stays as it is.
    const int steps = std::max(0, static_cast<int>(std::lround(count)) - shown);
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) {
        if (_valueText) _valueText->setText(std::to_string(shown + steps));
        // Unforced, so it keeps the number just written.
        update(false);
        return;
    }
    for (int k = 0; k < steps; ++k) {
        _countUp.push_back(scheduler->delayCall(COUNT_STEP * k, [this, value = shown + k + 1] { countStep(value); }));
    }
    // Runs one step after the last number, clears the spent ids and shows the check mark in place
    // of the number if the booster is selected.
    _countUp.push_back(scheduler->delayCall(COUNT_STEP * steps, [this] {
        _countUp.clear();
        const bool selected = _data && _data->isSelected();
        if (_checkImage) _checkImage->setVisible(selected);
        if (_valueText) _valueText->setVisible(!selected);
        setTouchable(true);
    }));
}

void StartBoosterButtonControl::countStep(int value) {
    if (!_valueText) return;
    _valueText->setText(std::to_string(value));
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler == nullptr) return;
    // A step may come while the last pulse is still running; removing it and resetting the scale
    // makes each pulse start from 1.
    scheduler->removeTweens(_valueText);
    _valueText->setScale(1);
    std::weak_ptr<TextField> text = _valueText;
    // Grows, then shrinks back to 1 in a second tween. The text is held weakly because the first
    // one may finish after the control has let it go.
    scheduler->tween(_valueText, PULSE_TIME).animate("scale", PULSE_SCALE).onComplete([scheduler, text] {
        if (auto shown = text.lock()) scheduler->tween(shown, PULSE_TIME).animate("scale", 1);
    });
}

void StartBoosterButtonControl::listenStage() {
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (stage == nullptr || _stageListener != 0) return;
    // Listens on the stage, not on the button, so a touch that begins anywhere on it closes the
    // hint.
    _stageListener = stage->addEventListener(TouchEvent::TOUCH, [this, stage](const Event& e) {
        const TouchEvent* touch = TouchEvent::from(e);
        if (touch != nullptr && touch->getTouch(*stage, TouchPhase::Began) != nullptr) hintVisible(false);
    });
}

void StartBoosterButtonControl::stopListening() {
    if (_data) {
        if (_changeListener != 0) _data->removeEventListener(QuantityData::CHANGE, _changeListener);
        if (_buyedListener != 0) _data->removeEventListener(StartUserBoosterData::BUYED, _buyedListener);
    }
    _changeListener = 0;
    _buyedListener = 0;
    // The services or their stage can be null by now; the id is reset either way.
    if (_stageListener != 0 && _services != nullptr && _services->stage != nullptr) {
        _services->stage->removeEventListener(TouchEvent::TOUCH, _stageListener);
    }
    _stageListener = 0;
}

void StartBoosterButtonControl::cancelCountUp() {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (scheduler != nullptr) {
        for (const SchedulerId id : _countUp) scheduler->cancel(id);
        // Also stops a pulse in progress, which is a tween on the text and not among the stored
        // ids.
        if (_valueText) scheduler->removeTweens(_valueText);
    }
    _countUp.clear();
}

void StartBoosterButtonControl::dispose() {
    BaseControl::dispose();
    stopListening();
    cancelCountUp();
}

Rectangle StartBoosterButtonControl::getBounds(const DisplayObject* targetSpace) const {
    // The background alone decides the size, so parts that stick out, such as the hint, do not
    // enlarge it.
    if (_background) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
