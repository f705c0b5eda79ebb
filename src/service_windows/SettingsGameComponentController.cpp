/*
 * Runs the folding settings panel shown during a level. One flag holds the fold state, and
 * setOpened is the only place that changes it, whether the cause is the fold button, a touch
 * elsewhere, the exit alert closing or a new show. Each show drops the old listeners, adds new
 * ones to the stage, the buttons and the component manager, and ends folded; a hide removes them.
 */
#include "service_windows/SettingsGameComponentController.h"

#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "service_windows/SettingsGameComponentViewer.h"
#include "service_windows/SettingsSwitches.h"

namespace wsp {

SettingsGameComponentController::SettingsGameComponentController(SettingsGameComponentViewer& viewer, IBaseController* parent,
                                                                 Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

// The stage may die first at shutdown: its listener stays and finds this controller gone.
SettingsGameComponentController::~SettingsGameComponentController() {
    for (auto& [target, id] : _listeners) target->removeEventListener(Button::TRIGGERED, id);
}

// Unlike the settings window's record, this one does not ask whether a level is open, and it
// carries no str4.
Value SettingsGameComponentController::record(const char* action) const {
    const std::string level = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : "";
    return Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}});
}

// Keeps the flag, the button's place and the panel's visibility together: unfolded puts the button
// at x -19 with the panel visible, folded at x 5 with it hidden. Change the state only through
// here, or the three drift apart.
void SettingsGameComponentController::setOpened(bool opened) {
    _isOpened = opened;
    if (const auto& button = _viewer.settingsButton()) button->setX(opened ? UNFOLDED_X : FOLDED_X);
    if (const auto& panel = _viewer.container()) panel->setVisible(opened);
}

void SettingsGameComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    stopListening();
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (stage != nullptr) {
        // A weak copy of the controller's token: it expires when the controller is destroyed, so
        // the listener can tell without touching this.
        std::weak_ptr<int> alive = _alive;
        _stageListener = stage->addEventListener(TouchEvent::TOUCH, [this, alive](const Event& e) {
            // Must stay the first test, because everything after it reads members through this.
            if (alive.expired()) return;
            const TouchEvent* touch = TouchEvent::from(e);
            if (touch == nullptr || touch->touches().empty()) return;
            const Touch& first = touch->touches().front();
            // Only the start of the first touch folds the panel; later moves and releases of the
            // same touch are ignored.
            if (first.phase != TouchPhase::Began) return;
            if (_viewer.container() && first.isTouching(*_viewer.container())) return;
            // Without this exception, a press on the fold button of an unfolded panel would fold
            // it here, and the button's own trigger would then toggle it open again.
            if (_viewer.settingsButton() && first.isTouching(*_viewer.settingsButton())) return;
            ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
            if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) setOpened(false);
        });
    }
    if (_s.user != nullptr) _viewer.setFlags(_s.user->getSoundMuted(), _s.user->getMusicMuted());
    // Holds pointers taken at this show, and is copied into both switch listeners. The records are
    // built at each press instead, so they name the level of that moment.
    SettingsSwitches::Services switches{_s.user, _s.statistics, _services != nullptr ? _services->sound : nullptr, _s.saveUser,
                                        [this](bool soundMute, bool musicMute) { _viewer.setFlags(soundMute, musicMute); }};
    auto listen = [this](const std::shared_ptr<Button>& button, std::function<void()> action) {
        if (!button) return;
        _listeners.emplace_back(button, button->addEventListener(Button::TRIGGERED, [action](const Event&) { action(); }));
    };
    listen(_viewer.musicButton(), [this, switches] { SettingsSwitches::toggleMusic(switches, record("music")); });
    listen(_viewer.soundButton(), [this, switches] { SettingsSwitches::toggleSound(switches, record("sound")); });
    listen(_viewer.settingsButton(), [this] { setOpened(!_isOpened); });
    listen(_viewer.exitButton(), [this] {
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->show(EXIT_ALERT);
    });
    // However the level's exit alert goes (a tap on the board behind it, or the back key, which
    // touches nothing), the panel it was opened from does not stay unfolded under the player.
    if (_services != nullptr && _services->componentManager != nullptr) {
        _hideListener = _services->componentManager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            // Every component's hide arrives here, so the name is compared; a panel already folded
            // needs nothing.
            if (_isOpened && e.data()["name"].asString() == EXIT_ALERT) setOpened(false);
        });
    }
    // Resets a panel left unfolded at the last hide, since component_hide does not touch the fold
    // state.
    setOpened(false);
}

// An id of zero means no listener. Ids are zeroed and the list emptied after removal, so calling
// this again, as a show after a hide does, removes nothing twice.
void SettingsGameComponentController::stopListening() {
    if (_hideListener != 0 && _services != nullptr && _services->componentManager != nullptr) {
        _services->componentManager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    }
    _hideListener = 0;
    for (auto& [target, id] : _listeners) target->removeEventListener(Button::TRIGGERED, id);
    _listeners.clear();
    if (_stageListener != 0 && _services != nullptr && _services->stage != nullptr) {
        _services->stage->removeEventListener(TouchEvent::TOUCH, _stageListener);
    }
    _stageListener = 0;
}

void SettingsGameComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
