#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/components/BaseComponentController.h"
#include "platform/geom/Point.h"

namespace wsp {

class BalancePrototype;
class GetMoreLivesComponentViewer;
class IPurchaseController;
class PurchaseQueueElement;
class IStatisticController;
class UserData;

// The get-lives window's logic ("component_get_lives"): refills the lives to the balance's
// maximum for its fixed cash price through the purchase queue, one request per opening, then lets
// five hearts fly to the lives counter and closes; a failed purchase closes at once. With the
// lives already full the buy button is disabled, and a buy that finds them full buys nothing and
// closes, rather than charging the full price for no life.
//
// The video offer, the lives counter's heart and the profile's save come in as calls, since the
// video ads and the store's counters may not exist: without a video answer no video is offered,
// and without a heart the hearts fly to the stage's top left corner. Subclasses (the event map's
// window) replace the close, buy and success hooks.
class GetMoreLivesComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_get_lives";
    // Where the hearts land, from the counter's heart.
    static constexpr double TARGET_DX = 60;
    static constexpr double TARGET_DY = 50;

    struct Services {
        UserData* user = nullptr;
        const BalancePrototype* balance = nullptr;
        IPurchaseController* purchases = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<void()> saveUser;
        // The global point of the lives counter's heart, none when the counter was never made.
        std::function<std::optional<Point>()> heartPosition;
        // Whether a "lives" video may be offered now, and the request to play it.
        std::function<bool()> videoOffered;
        std::function<void()> requestVideo;
    };

    GetMoreLivesComponentController(GetMoreLivesComponentViewer& viewer, IBaseController* parent, Services services);
    ~GetMoreLivesComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    std::string_view logName() const { return "GetMoreLivesComponentController"; }

protected:
    virtual void handler_closeClick();
    // Whether there is nothing to buy: the lives are at the balance's maximum. The event
    // variant buys its own lives and never finds this.
    virtual bool livesFull() const;
    virtual void tryBuyLives();
    virtual void purchaseSuccess();
    virtual void purchaseFail();
    // The "component" record of a buy tap, with the window's key.
    Value buyRecord(const std::string& windowKey) const;
    // A purchase request whose callbacks are purchaseSuccess and purchaseFail, never reaching a
    // destroyed controller.
    std::shared_ptr<PurchaseQueueElement> purchaseRequest(std::int32_t price, const std::string& currency,
                                                          const std::string& purchaseType, std::int32_t count);

    GetMoreLivesComponentViewer& _viewer;
    Services _s;
    std::int32_t _priceValue = 0;
    std::string _priceCurrency = "cash";

private:
    void stopListening();

    ListenerId _closeListener = 0;
    ListenerId _buyListener = 0;
    ListenerId _videoListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
