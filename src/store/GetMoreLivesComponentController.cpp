/*
 * Leads one opening of the window from its price to its close. The price is read before the show,
 * then the viewer is prepared and its events are heard; a buy event goes through tryBuyLives into
 * a purchase request, which answers with purchaseSuccess or purchaseFail. Success fills the lives,
 * saves and starts the heart flight, whose end reaches this class as the same close event that the
 * close button sends. A listener id of 0 means that nothing is registered.
 */
#include "store/GetMoreLivesComponentController.h"

#include <cmath>
#include <utility>

#include "core/ApplicationServices.h"
#include "core/IPurchaseController.h"
#include "core/IStatisticController.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentManager.h"
#include "data/BalancePrototype.h"
#include "data/CurrentGameData.h"
#include "data/SubTypedQuantityData.h"
#include "data/UserData.h"
#include "platform/ui/Button.h"
#include "store/GetMoreLivesComponentViewer.h"
#include "store/VirtualProductType.h"

namespace wsp {

GetMoreLivesComponentController::GetMoreLivesComponentController(GetMoreLivesComponentViewer& viewer, IBaseController* parent,
                                                                 Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {}

// The listeners hold a bare this, so they must go before the controller does, and the viewer has
// to be still there at that time.
GetMoreLivesComponentController::~GetMoreLivesComponentController() { stopListening(); }

std::shared_ptr<PurchaseQueueElement> GetMoreLivesComponentController::purchaseRequest(std::int32_t price, const std::string& currency,
                                                                                      const std::string& purchaseType,
                                                                                      std::int32_t count) {
    // The answer may come after the controller is destroyed; _alive dies with it and the callback
    // then does nothing. A controller that is only hidden still takes the answer, so bought lives
    // are still added.
    std::weak_ptr<int> alive = _alive;
    auto success = [this, alive] {
        if (!alive.expired()) purchaseSuccess();
    };
    auto fail = [this, alive] {
        if (!alive.expired()) purchaseFail();
    };
    return std::make_shared<PurchaseQueueElement>(success, fail, PurchaseQueueElement::Price{currency, price}, purchaseType, count);
}

void GetMoreLivesComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    if (_s.balance != nullptr && _s.balance->getMaxLivesPrice()) {
        const SubTypedQuantityData& price = *_s.balance->getMaxLivesPrice();
        // Rounds to the nearest whole number, halves away from zero: 19.5 becomes 20. Without a
        // price in the balance both fields keep what they held, at first 0 and "cash".
        _priceValue = static_cast<std::int32_t>(std::lround(price.getValue()));
        _priceCurrency = price.getSubtype().value_or("cash");
    }
    _viewer.setPrice(_priceValue);
}

void GetMoreLivesComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    const std::optional<Point> heart = _s.heartPosition ? _s.heartPosition() : std::nullopt;
    const Point base = heart.value_or(Point{0, 0});
    // A heart at (20, 10) gives the target (80, 60). The point stays global here; the viewer
    // converts it when the flight starts.
    _viewer.setTweenGlobalPos({base.x + TARGET_DX, base.y + TARGET_DY});
    if (const std::shared_ptr<Button>& buy = _viewer.playButton()) {
        // Undoes the touch lock that a buy in an earlier opening left on the button.
        buy->setTouchable(true);
        buy->setDisabledAlpha(0.5);
        buy->setEnabled(!livesFull());
    }
    _viewer.setVideoMode(_s.videoOffered && _s.videoOffered());
    if (_s.user != nullptr) _viewer.setLives(_s.user->getLives().getValue());
    // A second show without a hide between would otherwise register everything twice, and one tap
    // would then send two requests.
    stopListening();
    _closeListener = _viewer.addEventListener(GetMoreLivesComponentViewer::CLOSE, [this](const Event&) { handler_closeClick(); });
    _buyListener = _viewer.addEventListener(GetMoreLivesComponentViewer::BUY_LIVES, [this](const Event&) {
        // One purchase request per opening.
        if (_viewer.playButton()) _viewer.playButton()->setTouchable(false);
        if (_buyListener != 0) _viewer.removeEventListener(GetMoreLivesComponentViewer::BUY_LIVES, _buyListener);
        // Tells stopListening that this listener is already gone. This is settled before
        // tryBuyLives, which may close the window at once.
        _buyListener = 0;
        tryBuyLives();
    });
    _videoListener = _viewer.addEventListener(GetMoreLivesComponentViewer::PLAY_AD_VIDEO, [this](const Event&) {
        if (_s.requestVideo) _s.requestVideo();
    });
}

void GetMoreLivesComponentController::stopListening() {
    if (_closeListener != 0) _viewer.removeEventListener(GetMoreLivesComponentViewer::CLOSE, _closeListener);
    if (_buyListener != 0) _viewer.removeEventListener(GetMoreLivesComponentViewer::BUY_LIVES, _buyListener);
    if (_videoListener != 0) _viewer.removeEventListener(GetMoreLivesComponentViewer::PLAY_AD_VIDEO, _videoListener);
    _closeListener = _buyListener = _videoListener = 0;
}

void GetMoreLivesComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

void GetMoreLivesComponentController::handler_closeClick() {
    if (_services != nullptr && _services->componentManager != nullptr) _services->componentManager->hide(COMPONENT_NAME);
}

Value GetMoreLivesComponentController::buyRecord(const std::string& windowKey) const {
    std::string level;
    // The current game is read only while a level is open; otherwise the record carries an empty
    // level.
    if (_s.user != nullptr && _s.user->m_hasOpenLevel()) level = _s.user->m_currentGame().levelIdent().value_or("");
    return Value::object({{"event_type", "component"}, {"str1", windowKey}, {"str2", "getLivesButton"}, {"str3", level}});
}

bool GetMoreLivesComponentController::livesFull() const {
    // More lives than the maximum also count as full: with 6 of 5, tryBuyLives stops instead of
    // asking for -1 lives.
    return _s.user != nullptr && _s.balance != nullptr && _s.user->getLives().getValue() >= _s.balance->getMaxLives();
}

void GetMoreLivesComponentController::tryBuyLives() {
    // The tap is recorded first, so it counts even when nothing can be bought.
    if (_s.statistics != nullptr) _s.statistics->sendExtraEvent(buyRecord(COMPONENT_NAME));
    if (livesFull()) {
        handler_closeClick();
        return;
    }
    const std::int32_t maxLives = _s.balance != nullptr ? _s.balance->getMaxLives() : 0;
    // With 2 of 5 lives the request is for 3. The price is passed on as it stands, not multiplied
    // by this count.
    const std::int32_t count = _s.user != nullptr ? maxLives - _s.user->getLives().getValue() : 0;
    // Without a purchase controller no callback would ever come, so the failure path is taken here
    // to close the window.
    if (_s.purchases == nullptr) {
        purchaseFail();
        return;
    }
    _s.purchases->tryPurchaseSomething(purchaseRequest(_priceValue, _priceCurrency, VirtualProductType::LIVES, count));
}

void GetMoreLivesComponentController::purchaseSuccess() {
    if (_s.user != nullptr && _s.balance != nullptr) {
        // Counted again because lives may have come back while the purchase ran: 3 were asked for
        // at 2 of 5, but if one has returned since, only 2 are added. If the lives are full by
        // now, none are.
        const std::int32_t missing = _s.balance->getMaxLives() - _s.user->getLives().getValue();
        if (missing > 0) _s.user->getLives().increment(modelKey(), missing);
    }
    // Saved after the lives are added, so that the stored profile contains them, and without
    // waiting for the animation.
    if (_s.saveUser) _s.saveUser();
    _viewer.playHeartAnimation();
}

void GetMoreLivesComponentController::purchaseFail() {
    _viewer.setVisible(true);
    handler_closeClick();
}

} // namespace wsp
