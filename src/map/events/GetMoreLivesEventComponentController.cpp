/*
 * Runs the event variant of the get-lives window on top of the base controller's flow. The
 * constructor fills the base's services from the context and supplies the point the hearts fly to.
 * post_component_show() then takes the entered event and its price, on which tryBuyLives() and
 * purchaseSuccess() depend. A null `_event` means there is nothing to sell, and both leave the
 * lives alone.
 */
#include "map/events/GetMoreLivesEventComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/Logger.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/GetMoreLivesMapComponentViewer.h"
#include "map/events/MapEventLivesComponentViewer.h"
#include "store/VirtualProductType.h"

namespace wsp {

GetMoreLivesEventComponentController::GetMoreLivesEventComponentController(GetMoreLivesMapComponentViewer& viewer, IBaseController* parent,
                                                                           EventWindowContext context)
    : GetMoreLivesComponentController(viewer, parent, {}), _mapViewer(viewer), _context(std::move(context)) {
    // Read from `_context`, because the `context` parameter has already been moved from.
    _s.user = _context.user;
    _s.purchases = _context.purchases;
    _s.statistics = _context.statistics;
    _s.saveUser = _context.saveUser;
    // The hearts land on the event counter's heart, which stands above this window; the base adds
    // its offset from the ordinary counter's heart, taken off here.
    _s.heartPosition = [this]() -> std::optional<Point> {
        ComponentManager* manager = _services != nullptr ? _services->componentManager : nullptr;
        auto counter = manager != nullptr ? std::dynamic_pointer_cast<MapEventLivesComponentViewer>(manager->takeComponent(LIVES_COUNTER))
                                          : nullptr;
        if (!counter) return std::nullopt;
        const Point heart = counter->heartGlobalPosition();
        return Point{heart.x - TARGET_DX, heart.y - TARGET_DY};
    };
}

void GetMoreLivesEventComponentController::post_component_show() {
    GetMoreLivesComponentController::post_component_show();
    // Taken anew at each showing, so the price and picture follow the event entered now.
    _event = _context.user != nullptr ? _context.user->enteredMapEvent : nullptr;
    if (!_event || !_event->m_proto()) {
        log(*this, "shown without an entered map event; closed");
        // With the event cleared, tryBuyLives() does nothing until the delayed close runs.
        _event = nullptr;
        doDelay([this] { handler_closeClick(); }, 0);
        return;
    }
    _price = _event->m_proto()->m_livesPrice();
    _priceValue = _price;
    _priceCurrency = "cash";
    _viewer.setPrice(_price);
    _mapViewer.initForEvent(_event);
    _viewer.setVideoMode(false);
}

void GetMoreLivesEventComponentController::handler_closeClick() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

void GetMoreLivesEventComponentController::tryBuyLives() {
    if (!_event) return;
    // Sent before the purchase controller is checked, so an attempt that fails at once is recorded
    // too.
    if (_context.statistics != nullptr) {
        Value record = buyRecord(COMPONENT_NAME);
        record.set("str4", _event->m_proto()->m_ident().value_or(""));
        record.set("int1", _context.user != nullptr ? _context.user->statistics_map_e_counter : 0);
        _context.statistics->sendExtraEvent(std::move(record));
    }
    if (_context.purchases == nullptr) {
        purchaseFail();
        return;
    }
    _viewer.setVisible(false);
    // With a maximum of 5 and 2 lives left the request asks for 3.
    const std::int32_t count = _event->m_proto()->m_livesMax() - _event->m_lives().getValue();
    _context.purchases->tryPurchaseSomething(purchaseRequest(_price, "cash", VirtualProductType::EVENTLIVES, count));
}

void GetMoreLivesEventComponentController::purchaseSuccess() {
    // Comes before the event check, so the view hidden by tryBuyLives() returns in either case.
    _viewer.setVisible(true);
    if (!_event) return;
    LiveData& lives = _event->m_lives();
    // Counted again from the present lives, not taken from the request: if 2 of 5 became 3
    // meanwhile, only 2 are added.
    const std::int32_t missing = _event->m_proto()->m_livesMax() - lives.getValue();
    if (missing > 0) lives.increment(modelKey(), missing);
    lives.setLastLifeTimer(modelKey(), 0);
    // Saved before the animation, so the bought lives do not depend on it finishing.
    if (_context.saveUser) _context.saveUser();
    _viewer.playHeartAnimation();
}

} // namespace wsp
