/*
 * Draws one event record onto the parts of a window layout and turns button taps into events. init
 * stores the record and sets the texts, bar and picture from it; update then sets the open button
 * from that stored record and a product, so without a preceding init the button stays locked. show
 * attaches the tap listeners, while hide and the destructor detach them. One flag, set by a tap on
 * open, silences both buttons until unlockInput, init or show clears it.
 */
#include "map/events/SafeEventComponentViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ApplicationServices.h"
#include "core/IBankProductData.h"
#include "core/Logger.h"
#include "core/sound/SoundManager.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// The listeners capture a bare this and the buttons are shared pointers, so a button kept alive
// elsewhere would otherwise call into a destroyed viewer.
SafeEventComponentViewer::~SafeEventComponentViewer() { stopListening(); }

void SafeEventComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_openBtn", _openBtn);
    bindings.bind("_openTf", _openTf);
    bindings.bind("_availableBtnBg", _availableBtnBg);
    bindings.bind("_lockedBtnBg", _lockedBtnBg);
    bindings.bind("_eventHelpBtn", _eventHelpBtn);
    bindings.bind("_descriptionTf", _descriptionTf);
    bindings.bind("_cashTf", _cashTf);
    bindings.bind("_cashValueUnlockTf", _cashValueUnlockTf);
    bindings.bind("_cashValueMaxTf", _cashValueMaxTf);
    bindings.bind("_cashProgressFiller", _cashProgressFiller);
    bindings.bind("_safeStages", _safeStages);
}

// A missing prototype counts as invalid. Passing this check also keeps both divisors of the bar in
// init, r and m - r, above zero.
bool SafeEventComponentViewer::validSizes(const EventData& eventData) {
    const auto& proto = eventData.m_proto();
    return proto && proto->m_cashRequired() > 0 && proto->m_cashMax() > proto->m_cashRequired();
}

// From three pictures up, the first is kept for empty and the last for full, and the ones between
// share the range. With 5 pictures and a maximum of 1000, 100 gives ceil(0.3) + 1 = 2 and 900
// gives ceil(2.7) + 1 = 4.
int SafeEventComponentViewer::pictureIndex(double collected, double maximum, int pictures) {
    if (pictures <= 0) return 0;
    if (collected <= 0) return 1;
    if (collected >= maximum) return pictures;
    const int k = static_cast<int>(std::ceil(collected / maximum * (pictures - 2))) + 1;
    return std::clamp(k, 1, pictures);
}

void SafeEventComponentViewer::init(std::shared_ptr<EventData> eventData) {
    _eventData = std::move(eventData);
    _inputLocked = false;
    // Without a record or prototype the parts keep what they last showed, though the input is
    // already unlocked.
    if (!_eventData || !_eventData->m_proto()) return;
    const EventPrototype& proto = *_eventData->m_proto();
    const double c = _eventData->m_cashCollected();
    const double r = proto.m_cashRequired();
    const double m = proto.m_cashMax();
    const bool valid = validSizes(*_eventData);
    if (!valid) log(*this, "safe sizes out of order, shown full", proto.m_ident().value_or(""), r, m);
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    if (_descriptionTf && texts != nullptr) {
        _descriptionTf->setText(valid && c < m ? texts->getLocalizedText("event_safe_window_description", Value::Array{Value(r)})
                                               : texts->getLocalizedText("event_safe_window_description_max"));
    }
    auto number = [](double v) { return std::to_string(static_cast<long long>(v)); };
    if (_cashTf) _cashTf->setText(number(c));
    if (_cashValueUnlockTf) _cashValueUnlockTf->setText(number(r));
    if (_cashValueMaxTf) _cashValueMaxTf->setText(number(m));
    if (_cashProgressFiller) {
        // The layout's width is read once, because the filler is resized below and a second init
        // would otherwise take the shortened bar as the full one.
        if (_fullWidth < 0) _fullWidth = _cashProgressFiller->width();
        const double w = _fullWidth;
        double width = w;
        // Each half of the bar has its own scale. With w = 200, r = 1000 and m = 3000, 500
        // collected gives 50, 1000 gives 100 and 2000 gives 100 + 50 = 150. Invalid sizes skip the
        // division and keep the full width.
        if (valid) width = c < r ? w * 0.5 * c / r : w * 0.5 + w * 0.5 * (c - r) / (m - r);
        width = std::clamp(width, 0.0, w);
        _cashProgressFiller->setVisible(width > 0);
        const double sy = _cashProgressFiller->scaleY() != 0 ? _cashProgressFiller->scaleY() : 1;
        _cashProgressFiller->setSize(std::max(width, 0.0), _cashProgressFiller->height() / sy);
    }
    if (_safeStages) {
        const int n = _safeStages->numChildren();
        const int k = valid ? pictureIndex(c, m, n) : n;
        for (int i = 0; i < n; ++i) _safeStages->getChildAt(i)->setVisible(i + 1 == k);
    }
    _inputLocked = false;
}

int SafeEventComponentViewer::shownPicture() const {
    if (!_safeStages) return 0;
    for (int i = 0; i < _safeStages->numChildren(); ++i) {
        if (_safeStages->getChildAt(i)->visible()) return i + 1;
    }
    return 0;
}

void SafeEventComponentViewer::update(const std::shared_ptr<IBankProductData>& product, bool haveEnoughCash) {
    // The sizes are checked again here, so a record with invalid sizes stays locked even when the
    // caller reports enough cash.
    const bool unlocked = haveEnoughCash && _eventData && validSizes(*_eventData);
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    std::string label = texts != nullptr ? texts->getLocalizedText("event_safe_window_open") : "event_safe_window_open";
    if (unlocked && product && product->price()) {
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", *product->price());
        label += std::string("  ") + price + product->currency().value_or("");
    }
    if (_openTf) _openTf->setText(label);
    if (_openBtn) _openBtn->setTouchable(unlocked);
    if (_availableBtnBg) _availableBtnBg->setVisible(unlocked);
    // The locked background also shows when the safe is unlocked but no product is known; the
    // button can still be tapped then, and its label carries no price.
    if (_lockedBtnBg) _lockedBtnBg->setVisible(!product || !unlocked);
}

void SafeEventComponentViewer::show() {
    BaseComponentViewer::show();
    _inputLocked = false;
    setAlpha(1);
    setVisible(true);
    // Showing twice without a hide between must not leave two listeners on a button, or one tap
    // would dispatch twice.
    stopListening();
    if (_closeButton) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_inputLocked) return;
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            dispatchEventWith(CLOSE);
        });
    }
    if (_openBtn) {
        _openListener = _openBtn->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_inputLocked) return;
            // Locked before the dispatch, so that a handler calling unlockInput while it runs is
            // not overruled afterwards.
            _inputLocked = true;
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            dispatchEventWith(OPEN);
        });
    }
}

// An id of 0 means nothing is attached. Both ids are reset, so calling this again does nothing.
void SafeEventComponentViewer::stopListening() {
    if (_closeListener != 0 && _closeButton) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_openListener != 0 && _openBtn) _openBtn->removeEventListener(Button::TRIGGERED, _openListener);
    _closeListener = 0;
    _openListener = 0;
}

void SafeEventComponentViewer::hide() {
    stopListening();
    BaseComponentViewer::hide();
}

} // namespace wsp
