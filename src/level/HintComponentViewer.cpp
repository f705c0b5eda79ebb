/*
 * Displays one hint at a time from a list and lets two arrow buttons walk through it. Everything
 * funnels into step: a new list calls it with 0 to draw the first hint, the arrows call it with 1
 * or -1. It replaces the animation and texts, then announces the change with an event. Layout
 * parts may be unbound, so each is tested before use.
 */
#include "level/HintComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/components/UiBuilder.h"
#include "data/HintPrototype.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void HintComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_nextBtn", _nextBtn);
    bindings.bind("_prevBtn", _prevBtn);
    bindings.bind("_bonusField", _bonusField);
    bindings.bind("_headerTf", _headerTf);
    bindings.bind("_infoTf", _infoTf);
}

// Without services or a localization the key itself is returned, so a text field shows the key
// rather than nothing.
std::string HintComponentViewer::localized(const std::string& key) const {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    return l != nullptr ? l->getLocalizedText(key, {}) : key;
}

void HintComponentViewer::show() {
    BaseComponentViewer::show();
    // The zero test keeps a repeated show from attaching a second listener, which would move two
    // hints on one tap. hide resets the ids so that the next show attaches again.
    if (_nextBtn && _nextListener == 0) _nextListener = _nextBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { step(1); });
    if (_prevBtn && _prevListener == 0) _prevListener = _prevBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { step(-1); });
}

void HintComponentViewer::hide() {
    if (_nextBtn && _nextListener != 0) _nextBtn->removeEventListener(Button::TRIGGERED, _nextListener);
    if (_prevBtn && _prevListener != 0) _prevBtn->removeEventListener(Button::TRIGGERED, _prevListener);
    _nextListener = _prevListener = 0;
    if (_animation) {
        _animation->removeFromParent();
        _animation->dispose();
        _animation.reset();
    }
    BaseComponentViewer::hide();
}

void HintComponentViewer::setCurrentHintsList(std::vector<std::shared_ptr<HintPrototype>> list) {
    _currentHintsList = std::move(list);
    _currentHintIndex = 0;
    // With one hint or none there is nowhere to go, so the arrows are hidden.
    const bool arrows = _currentHintsList.size() > 1;
    if (_nextBtn) _nextBtn->setVisible(arrows);
    if (_prevBtn) _prevBtn->setVisible(arrows);
    // Direction 0 draws the entry at index 0 without moving. An empty list returns early from
    // step, so no event is sent.
    step(0);
}

void HintComponentViewer::step(int direction) {
    if (_currentHintsList.empty()) return;
    const auto count = static_cast<std::int32_t>(_currentHintsList.size());
    _currentHintIndex += direction;
    // Wraps at both ends. With 3 hints, 2 + 1 = 3 becomes 0, and 0 - 1 = -1 becomes 2. A jump of
    // more than one past an end still lands on the nearest wrapped entry, not on a remainder.
    if (_currentHintIndex < 0) _currentHintIndex = count - 1;
    if (_currentHintIndex >= count) _currentHintIndex = 0;
    const auto& hint = _currentHintsList[static_cast<std::size_t>(_currentHintIndex)];
    // The old player is detached and disposed before the container is emptied below, so that
    // clearing no longer meets it.
    if (_animation) {
        _animation->removeFromParent();
        _animation->dispose();
        _animation.reset();
    }
    if (_bonusField) _bonusField->removeChildren(true);
    // A null list entry counts as a hint with an empty ident: blank texts, and no log line for a
    // missing animation.
    const std::string ident = hint ? hint->m_ident().value_or("") : std::string();
    if (_animations != nullptr && _uiBuilder != nullptr && _animations->checkMovieExists(ident)) {
        _animation = std::make_shared<QuavlePlayer>(_uiBuilder->scheduler(), _animations->createMovie(ident), true);
        _animation->play(true);
        if (_bonusField) _bonusField->addChild(_animation);
    } else if (!ident.empty()) {
        log(*this, "no animation for the hint", ident);
    }
    const std::string title = hint ? localized(hint->m_titleKey().value_or("")) : std::string();
    if (_headerTf) _headerTf->setText(title);
    if (_infoTf) _infoTf->setText(hint ? localized(hint->m_descriptionKey().value_or("")) : std::string());
    const char* way = direction == 0 ? "started" : direction > 0 ? "right" : "left";
    // The title sent is the localized text, not its key, so the value a listener receives depends
    // on the player's language.
    dispatchEventWith(CHANGE_HINT, false, Value::object({{"title", title}, {"direction", way}}));
}

} // namespace wsp
