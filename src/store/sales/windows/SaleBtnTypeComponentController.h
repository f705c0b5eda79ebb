#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "platform/core/Value.h"
#include "store/sales/windows/SaleCountdown.h"

namespace wsp {

class ISaleController;
class SaleBtnTypeComponentViewer;
class UserData;

// What the four sale buttons on the map share: a countdown of the sale kind's time left, once a
// second while shown, and a tap that opens the sale's window with a "buySaleMap" record. At 0
// the button hides itself. The kinds differ in the window a tap opens, the name the record
// reports, whether taps count when no sale runs, and what happens at the end (the hooks below).
//
// The sales and the profile are asked at each step: the game controller that owns them is made
// after the component records.
class SaleBtnTypeComponentController : public BaseComponentController {
public:
    static constexpr double STEP_SECONDS = SaleCountdown::STEP_SECONDS;

    struct Services {
        std::function<ISaleController*()> sales;
        std::function<UserData*()> user;
        std::function<void(Value)> sendExtraEvent;
        std::function<void()> saveUser;
    };

    SaleBtnTypeComponentController(SaleBtnTypeComponentViewer& viewer, IBaseController* parent, Services services,
                                   std::string saleType);
    ~SaleBtnTypeComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    void destruct() override;

    bool countdownPending() const { return _countdown.pending(); }

protected:
    // The key of the window a tap opens; empty opens nothing.
    virtual std::string windowKey() const = 0;
    // The button's name in the analytics record.
    virtual std::string statisticName() const = 0;
    // Whether taps count, asked once a showing.
    virtual bool listensForTaps() const { return true; }
    virtual void onShown() {}
    // The sale ran out on the button; the button hides itself after.
    virtual void onSaleOver() {}

    ISaleController* sales() const { return _s.sales ? _s.sales() : nullptr; }
    UserData* user() const { return _s.user ? _s.user() : nullptr; }
    void hideSelf();

    SaleBtnTypeComponentViewer& _viewer;
    Services _s;
    const std::string _saleType;

private:
    void updateTimer();
    void cancelTimer();
    void stopListening();
    void handler_triggered();
    void sendStatistic();

    SaleCountdown _countdown;
    ListenerId _tapListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
