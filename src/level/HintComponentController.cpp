/*
 * Ties the hints window to the level record and the statistics. Showing it reports the event,
 * attaches the listeners and only then hands the level's hints to the viewer. Each hint the viewer
 * displays comes back as a CHANGE_HINT event and leaves through send as a record. Hiding reports
 * once more and detaches both listeners.
 */
#include "level/HintComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "data/UserData.h"
#include "level/HintComponentViewer.h"
#include "platform/ui/Button.h"

namespace wsp {

HintComponentController::HintComponentController(HintComponentViewer& viewer, IBaseController* parent, LevelHudContext context)
    : BaseComponentController(viewer, parent), _viewer(viewer), _context(std::move(context)) {}

void HintComponentController::send(const std::string& action, const std::string& title, const std::string& direction) {
    if (_context.statistics == nullptr) return;
    std::string level;
    // The level string stays empty when there is no user or the current game has no level ident;
    // the record is sent all the same.
    if (_context.user != nullptr) level = _context.user->m_currentGame().levelIdent().value_or("");
    _context.statistics->sendExtraEvent(Value::object({{"event_type", "component"},
                                                       {"str1", "component_hint"},
                                                       {"str2", action},
                                                       {"str3", level},
                                                       {"str4", title},
                                                       {"str5", direction}}));
}

void HintComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    send("show");
    if (const auto& close = _viewer.closeButton()) {
        // The callback captures this, so component_hide has to remove it while the controller
        // still exists. The services are tested at the tap, not at registration.
        _closeListener = close->addEventListener(Button::TRIGGERED, [this](const Event&) {
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide("component_hint");
        });
    }
    // Must be attached before the list is handed over below: setCurrentHintsList ends in step(0),
    // which dispatches CHANGE_HINT at once, and a later listener would miss the "started" record
    // of the first hint.
    _changeListener = _viewer.addEventListener(HintComponentViewer::CHANGE_HINT, [this](const Event& e) {
        send("changeHint", e.data()["title"].asString(), e.data()["direction"].asString());
    });
    if (_context.user != nullptr) _viewer.setCurrentHintsList(_context.user->m_currentGame().gameHintList);
}

void HintComponentController::component_hide() {
    send("hide");
    if (const auto& close = _viewer.closeButton(); close && _closeListener != 0) close->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_changeListener != 0) _viewer.removeEventListener(HintComponentViewer::CHANGE_HINT, _changeListener);
    // Zero means "not attached", so a second hide does not remove the same listeners again.
    _closeListener = _changeListener = 0;
    BaseComponentController::component_hide();
}

} // namespace wsp
