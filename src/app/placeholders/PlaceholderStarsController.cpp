/*
 * Feeds the stars counter from the profile and keeps a money listener on it between show and hide.
 * At most one listener is held at a time, recorded by _listened and _moneyListener together.
 */
#include "app/placeholders/PlaceholderStarsController.h"

#include "app/placeholders/PlaceholderStarsViewer.h"
#include "core/events/UserDataEvent.h"
#include "data/UserData.h"

namespace wsp {

void PlaceholderStarsController::post_component_show() {
    BaseComponentController::post_component_show();
    auto* view = dynamic_cast<PlaceholderStarsViewer*>(&component());
    if (view == nullptr) return;
    // Only an explicit boolean false blocks touches; a missing or non-boolean parameter leaves the
    // counter touchable.
    view->setTouchable(!(additionalControllerParams.isBool() && !additionalControllerParams.asBool()));
    // A second show without a hide would otherwise leave the earlier listener registered as well.
    stopListening();
    UserData* profile = _user ? _user() : nullptr;
    if (profile == nullptr) return;
    view->setStars(profile->coinValue());
    _listened = profile;
    // The weak copy expires with this controller, and the listener then leaves the view alone.
    std::weak_ptr<int> alive = _alive;
    _moneyListener = profile->getCoin().addEventListener(UserDataEvent::MONEY_CHANGE, [alive, view, profile](const Event&) {
        if (!alive.expired()) view->setStars(profile->coinValue());
    });
}

void PlaceholderStarsController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

void PlaceholderStarsController::stopListening() {
    if (_listened != nullptr && _moneyListener != 0) _listened->getCoin().removeEventListener(UserDataEvent::MONEY_CHANGE, _moneyListener);
    _listened = nullptr;
    _moneyListener = 0;
}

} // namespace wsp
