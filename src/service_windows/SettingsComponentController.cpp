/*
 * Runs the settings window: each show redraws the mute flags and wires the buttons afresh, and
 * each hide unwires them. The music, sound and rate buttons build a statistics record at the
 * moment of the press, while the close, report and personal-data buttons only ask the component
 * manager to hide or show a window.
 */
#include "service_windows/SettingsComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/ui/Button.h"
#include "service_windows/SettingsComponentViewer.h"
#include "service_windows/SettingsSwitches.h"

namespace wsp {

SettingsComponentController::SettingsComponentController(SettingsComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

SettingsComponentController::~SettingsComponentController() { stopListening(); }

// The level is read only when one is open, since this window can also be shown outside a level.
// str4 starts empty and rate() fills it with the platform.
Value SettingsComponentController::record(const char* action) const {
    std::string level;
    if (_s.user != nullptr && _s.user->m_hasOpenLevel()) level = _s.user->m_currentGame().levelIdent().value_or("");
    return Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}, {"str4", ""}});
}

void SettingsComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    stopListening();
    if (_s.user != nullptr) _viewer.setFlags(_s.user->getSoundMuted(), _s.user->getMusicMuted());
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    SoundManager* sound = _services != nullptr ? _services->sound : nullptr;
    // Copied into the two switch listeners below, so it outlives this call. Its last member lets a
    // switch redraw the pictures through the viewer.
    SettingsSwitches::Services switches{_s.user, _s.statistics, sound, _s.saveUser,
                                        [this](bool soundMute, bool musicMute) { _viewer.setFlags(soundMute, musicMute); }};
    auto listen = [this](const std::shared_ptr<Button>& button, std::function<void()> action) {
        // A layout may lack a button, such as the personal-data one; it is then simply not wired.
        if (!button) return;
        _listeners.emplace_back(button, button->addEventListener(Button::TRIGGERED, [action](const Event&) { action(); }));
    };
    listen(_viewer.closeButton(), [manager, sound] {
        if (sound != nullptr) sound->playSound("tap");
        if (manager != nullptr) manager->hide(COMPONENT_NAME);
    });
    listen(_viewer.musicButton(), [this, switches] { SettingsSwitches::toggleMusic(switches, record("music")); });
    listen(_viewer.soundButton(), [this, switches] { SettingsSwitches::toggleSound(switches, record("sound")); });
    listen(_viewer.rateButton(), [this] { rate(); });
    listen(_viewer.reportButton(), [manager] {
        if (manager != nullptr) manager->show(REPORT);
    });
    listen(_viewer.personalDataButton(), [manager] {
        if (manager != nullptr) manager->show(PERSONAL_DATA);
    });
}

// Chooses what to open by the platform text, sends the record, then opens the page if there is
// one. On "ios" an id of 123 adds "id123" to the store page; on "web" the like window is called
// directly and page stays empty; "desktop" uses its own page; an unknown platform only sends the
// record.
void SettingsComponentController::rate() {
    std::string page;
    if (_s.platform == "android") {
        page = _s.androidStorePage;
    } else if (_s.platform == "ios") {
        page = _s.iosStorePage + "id" + _s.platformAppID;
    } else if (_s.platform == "web" && _s.showLikeWindow) {
        _s.showLikeWindow();
    } else if (_s.platform == "desktop") {
        page = _s.desktopStorePage;
    }
    Value r = record("rateButton");
    r.set("str4", _s.platform);
    r.set("int1", 1);
    if (_s.statistics != nullptr) _s.statistics->sendExtraEvent(std::move(r));
    if (!page.empty() && _s.openPage) _s.openPage(page);
}

void SettingsComponentController::stopListening() {
    // The list shares ownership of its buttons, so each target is still alive here even if the
    // viewer has let go of it.
    for (auto& [target, id] : _listeners) target->removeEventListener(Button::TRIGGERED, id);
    _listeners.clear();
}

void SettingsComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
