/*
 * Keeps the organizer book's controls in step with a layout that can be replaced while the book is
 * open. bindParts fills the part pointers, and listenToButtons then puts the remembered ruler and
 * tab state on the new parts and connects the buttons. Taps leave as events, so the switch of tabs
 * itself is decided by whoever listens. Each connection is recorded in _listeners together with
 * its button, which lets stopListening undo it even after the button pointers have been bound to
 * other objects.
 */
#include "map/windows/organizer/OrganizerComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/sound/SoundManager.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "platform/anim/Tween.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"

namespace wsp {

OrganizerComponentViewer::~OrganizerComponentViewer() { stopListening(); }

void OrganizerComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_rulerIcon", _rulerIcon);
    bindings.bind("_questsTabBtn", _questsTabBtn);
    bindings.bind("_charsTabBtn", _charsTabBtn);
    bindings.bind("_questsTabNormal", _questsTabNormal);
    bindings.bind("_questsTabSelected", _questsTabSelected);
    bindings.bind("_charsTabNormal", _charsTabNormal);
    bindings.bind("_charsTabSelected", _charsTabSelected);
}

void OrganizerComponentViewer::show() {
    BaseComponentViewer::show();
    setAlpha(1);
    setX(0);
    listenToButtons();
}

// Runs after every build of the layout: freshly bound parts know nothing of the ruler or the
// selected tab, so both are applied again from the stored values.
void OrganizerComponentViewer::listenToButtons() {
    setShowRuler(_showRuler);
    if (!_selectedTab.empty()) setSelectedTab(_selectedTab);
    // Old connections go first, so a second call does not make one tap send its event twice.
    stopListening();
    if (_closeButton) {
        _listeners.emplace_back(_closeButton, _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("book_close");
            dispatchEventWith(CLOSE);
        }));
    }
    const std::pair<const std::shared_ptr<Button>*, const char*> tabs[] = {{&_questsTabBtn, OrganizerComponentController::TABS[0]},
                                                                          {&_charsTabBtn, OrganizerComponentController::TABS[1]}};
    for (const auto& [button, key] : tabs) {
        if (!*button) continue;
        // The listener outlives this loop, so it captures its own copy of the key.
        const std::string tab = key;
        _listeners.emplace_back(*button, (*button)->addEventListener(Button::TRIGGERED, [this, tab](const Event&) {
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            dispatchEventWith(EVENT_SWITCH_TAB, false, Value(tab));
        }));
    }
}

void OrganizerComponentViewer::stageResized() {
    // A turn builds a new root for the other orientation; the shown tab moves into it.
    std::vector<std::shared_ptr<BaseComponentViewer>> tabs;
    for (const auto& child : tabContainer().children()) {
        if (auto tab = std::dynamic_pointer_cast<BaseComponentViewer>(child)) tabs.push_back(tab);
    }
    // The tabs were gathered into a list first because removal changes the child list being
    // walked. The shared pointers also keep them alive while they have no parent.
    for (const auto& tab : tabs) tab->removeFromParent();
    BaseComponentViewer::stageResized();
    listenToButtons();
    // Only now does tabContainer() return the new root, and each tab is resized once it hangs
    // there.
    for (const auto& tab : tabs) {
        tabContainer().addChild(tab);
        tab->stageResized();
    }
}

void OrganizerComponentViewer::hide() {
    stopListening();
    BaseComponentViewer::hide();
}

void OrganizerComponentViewer::stopListening() {
    for (const auto& [button, id] : _listeners) button->removeEventListener(Button::TRIGGERED, id);
    _listeners.clear();
}

void OrganizerComponentViewer::setShowRuler(bool show) {
    _showRuler = show;
    if (_rulerIcon) _rulerIcon->setVisible(show);
}

std::pair<std::shared_ptr<Image>, std::shared_ptr<Image>> OrganizerComponentViewer::tabLooks(const std::string& key) const {
    if (key == OrganizerComponentController::TABS[0]) return {_questsTabNormal, _questsTabSelected};
    if (key == OrganizerComponentController::TABS[1]) return {_charsTabNormal, _charsTabSelected};
    return {};
}

// The key is stored even when no parts are bound yet, and listenToButtons applies it later. With
// TABS[0] the quests tab shows its selected picture and the characters tab its normal one; a key
// that matches neither leaves both normal.
void OrganizerComponentViewer::setSelectedTab(const std::string& key) {
    _selectedTab = key;
    for (const char* tab : OrganizerComponentController::TABS) {
        const auto [normal, selected] = tabLooks(tab);
        if (normal) normal->setVisible(key != tab);
        if (selected) selected->setVisible(key == tab);
    }
}

void OrganizerComponentViewer::setBtnsTouchable(bool value) {
    for (const auto* button : {&_questsTabBtn, &_charsTabBtn, &_closeButton}) {
        if (*button) (*button)->setTouchable(value);
    }
}

void OrganizerComponentViewer::playDisappearAnimation() {
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    const double width = stage != nullptr ? stage->stageWidth() : Stage::kDesignLong;
    // Slides the book left by a full stage width, from x 0 to minus that width. show() puts x back
    // to 0.
    if (Tween* slide = doTween(shared_from_this(), DISAPPEAR_TIME, "easeInBack")) slide->animate("x", -width);
}

DisplayObjectContainer& OrganizerComponentViewer::tabContainer() {
    if (numChildren() > 0) {
        if (auto* root = dynamic_cast<DisplayObjectContainer*>(getChildAt(0))) return *root;
    }
    return *this;
}

} // namespace wsp
