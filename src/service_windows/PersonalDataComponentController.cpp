/*
 * Wires the window's buttons to the legal pages and to the removal of the player's data. The
 * removal runs in steps: deleteClicked asks, tryToDeleteUserData puts up the overlay and starts
 * the work, and removed or removalFailed takes the overlay down and shows the outcome. The
 * callbacks of the dialog and of the removal may come after this controller is gone, so they hold
 * a weak pointer to _alive and check it before touching a member.
 */
#include "service_windows/PersonalDataComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "data/CurrentGameData.h"
#include "data/UserData.h"
#include "platform/localization/ILocalization.h"
#include "service_windows/PersonalDataComponentViewer.h"

namespace wsp {

PersonalDataComponentController::PersonalDataComponentController(PersonalDataComponentViewer& viewer, IBaseController* parent,
                                                                 Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

void PersonalDataComponentController::sendConversionEvent(const char* action) const {
    if (_s.statistics == nullptr) return;
    // Without a user or a level str3 goes out as an empty string, so the field is present in every
    // record sent here.
    const std::string level = _s.user != nullptr ? _s.user->m_currentGame().levelIdent().value_or("") : std::string();
    _s.statistics->sendExtraEvent(
        Value::object({{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", level}}));
}

std::string PersonalDataComponentController::text(const char* key) const {
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    // With no localization the key itself becomes the text.
    return texts != nullptr ? texts->getLocalizedText(key) : std::string(key);
}

void PersonalDataComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    sendConversionEvent("show");
    _buttons.clear();
    auto open = [this](const char* action, const std::string& page) {
        // The click is recorded even when there is no page to open.
        sendConversionEvent(action);
        if (_s.openPage && !page.empty()) _s.openPage(page);
    };
    _buttons.listen(_viewer.termsOfUseButton(), [this, open] { open("terms", _s.termsOfUseLink); });
    _buttons.listen(_viewer.privacyPolicyButton(), [this, open] { open("privacy", _s.privacyPolicyLink); });
    _buttons.listen(_viewer.deleteButton(), [this] { deleteClicked(); });
    _buttons.listen(_viewer.closeButton(), [this] {
        if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
    });
    // The texts are filled through a delay of 0. A missing uid or clientVersion source gives an
    // empty string, a missing softUpdate gives "0".
    doDelay(
        [this] {
            _viewer.updateText(_s.uid ? _s.uid() : std::string(), _s.clientVersion ? _s.clientVersion() : std::string(),
                               std::to_string(_s.softUpdate ? _s.softUpdate() : 0));
        },
        0);
}

void PersonalDataComponentController::deleteClicked() {
    sendConversionEvent("delete");
    if (!_s.hasRemovalMediator || !_s.hasRemovalMediator() || !_s.confirm) return;
    std::weak_ptr<int> alive = _alive;
    _s.confirm("", text("settings_data_delete_confirmation_text"), text("settings_data_delete_confirm_button"),
               text("settings_data_delete_cancel_button"),
               [this, alive] {
                   if (!alive.expired()) tryToDeleteUserData();
               },
               [this, alive] {
                   if (!alive.expired()) sendConversionEvent("cancelDelete");
               });
}

void PersonalDataComponentController::tryToDeleteUserData() {
    sendConversionEvent("acceptDelete");
    // Asked again because the mediator may have gone while the dialog was open, and because this
    // method can be called without the dialog. Returning before the overlay is shown matters, as
    // no callback would then take it down.
    if (!_s.hasRemovalMediator || !_s.hasRemovalMediator() || !_s.removeData) return;
    // Shown before removeData: a callback that runs at once hides the overlay, and showing it
    // afterwards would leave it up.
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->show(BANK_PRELOADER);
    std::weak_ptr<int> alive = _alive;
    _s.removeData(
        [this, alive] {
            if (!alive.expired()) removed();
        },
        [this, alive] {
            if (!alive.expired()) removalFailed();
        });
}

void PersonalDataComponentController::removed() {
    if (_s.sendCompleteDeleteEvent) _s.sendCompleteDeleteEvent();
    if (_s.blockSendStatistics) _s.blockSendStatistics(true);
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    if (manager != nullptr) {
        manager->hide(BANK_PRELOADER);
        manager->hide(COMPONENT_NAME);
        manager->show(DELETE_SUCCESS);
    }
    // Does not depend on the manager, so the mediators are let go even when no window can be
    // shown.
    if (_s.unregisterMediators) _s.unregisterMediators();
}

void PersonalDataComponentController::removalFailed() {
    ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
    // Statistics and mediators are left alone on a failure, so the removal can be tried again.
    if (manager == nullptr) return;
    manager->hide(BANK_PRELOADER);
    manager->show(DELETE_FAIL);
}

void PersonalDataComponentController::component_hide() {
    _buttons.clear();
    sendConversionEvent("hide");
    BaseComponentController::component_hide();
}

} // namespace wsp
