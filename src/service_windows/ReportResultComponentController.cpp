/*
 * Turns the outcome of a sent report into the matching result texts, statistics records and one
 * closing event. The flag is taken from the parameters before the show, then read when the viewer
 * is drawn, in every record and when the button is pressed.
 */
#include "service_windows/ReportResultComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "service_windows/ReportResultComponentViewer.h"

namespace wsp {

ReportResultComponentController::ReportResultComponentController(ReportResultComponentViewer& viewer, IBaseController* parent,
                                                                 Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(services) {}

void ReportResultComponentController::sendConversionEvent(const char* action) const {
    if (_s.statistics == nullptr) return;
    // A missing user or an unnamed level gives an empty str3; the record is still sent.
    const std::string level = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : std::string();
    _s.statistics->sendExtraEvent(Value::object(
        {{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}, {"int1", _success ? 1 : 0}}));
}

void ReportResultComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    // Only a boolean true counts as success: a null, a text or the number 1 gives false. Assigning
    // at each show keeps an earlier success from carrying over.
    _success = params.isBool() && params.asBool();
}

void ReportResultComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    sendConversionEvent("show");
    _viewer.showResult(_success);
    // Clearing first keeps one press from being handled twice after a repeated show.
    _buttons.clear();
    _buttons.listen(_viewer.submitButton(), [this] {
        // Read before the hide, so the event reports the outcome this press belongs to.
        const bool success = _success;
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
        sendConversionEvent("submit");
        dispatchEventWith(success ? SUCCESS : FAILED);
    });
}

void ReportResultComponentController::component_hide() {
    _buttons.clear();
    sendConversionEvent("hide");
    BaseComponentController::component_hide();
}

} // namespace wsp
