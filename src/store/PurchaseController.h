#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "core/IPurchaseController.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ComponentManager;
class IStatisticController;
class IUserController;
class PurchaseQueueElement;
class Scheduler;
class UserData;

// The queue of purchases for in-game money. A request is pushed on a stack and only the last one
// is active: a covered price is spent, recorded and succeeds at once; a coin shortfall fails at
// once; a cash shortfall opens the bank and waits. Closing the bank without buying fails the
// request; a purchase there ends in the take-reward window, and 0.2 s after that closes the same
// request is tried again. The caller grants the goods in its own callback.
//
// A finished request leaves the stack before its callback runs, so a request the callback makes
// is not the one removed. A new cash shortfall while the bank is open stops the earlier bank
// watcher before it hides and reshows the bank, so the reshowing does not fail it.
class PurchaseController : public BaseController, public IPurchaseController {
public:
    struct Services {
        UserData* user = nullptr;
        IUserController* userController = nullptr;
        IStatisticController* statistics = nullptr;
        ComponentManager* componentManager = nullptr;
        Scheduler* scheduler = nullptr;
    };

    static constexpr char BANK[] = "component_new_bank";
    static constexpr char TAKE_REWARD[] = "component_take_reward";
    static constexpr double RETRY_DELAY = 0.2;

    PurchaseController(IBaseController* parent, Services services);
    ~PurchaseController() override;

    void checkPending() override;
    // Null retries the active request; with none waiting it does nothing.
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> purchase) override;
    // Keeps the product and the callback for the billing flow; this build has none, so the
    // purchase fails.
    void purchaseProduct(const std::string& bankProductUniqueIdent, std::function<void(bool)> callback) override;
    void destruct() override;

    // Finish the active request.
    void successCallback();
    void failCallback();

    std::size_t pendingCount() const { return _stack.size(); }
    std::string_view logName() const { return "PurchaseController"; }

protected:
    static constexpr double CALLBACK_DELAY = 0.01;
    static constexpr char PRELOADER[] = "component_bank_preloader";

    // The busy overlay; the billing flow shows its own indicator instead.
    virtual void showProgress();
    virtual void hideProgress();
    // The outcome of a real-money purchase: the kept callback 0.01 s later, once.
    virtual void onProductPurchaseSuccess();
    virtual void onProductPurchaseFail();
    // Books one payment: the cents, the transaction count and the list of payments.
    void savePurchaseStatistic(double value);
    const Services& services() const { return _s; }
    void scheduleCallback(bool success);

    std::string currentBankProductUniqueIdent;
    std::function<void(bool)> purchaseProductCallback;

private:
    void finish(bool success);
    void startTakeRewardWatcher();
    void stopTakeRewardWatcher();
    void startBankWatcher();
    void stopBankWatcher();
    void onTakeRewardHide();
    void onBankHide();

    Services _s;
    std::vector<std::shared_ptr<PurchaseQueueElement>> _stack;
    ListenerId _takeRewardWatcher = 0;
    ListenerId _bankWatcher = 0;
    SchedulerId _retry = 0;
    std::vector<SchedulerId> _callbacks;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
