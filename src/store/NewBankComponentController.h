#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentController.h"

namespace wsp {

class BankPackProto;
class ComponentManager;
class IBankController;
class IBankProductData;
class IPurchaseController;
class IStatisticController;
class NewBankComponentViewer;
class UserData;

// The bank window's logic ("component_new_bank"): lists the player's packs (the short list by
// its own order, the whole list in the segment's order after the more-items button), gives every
// listed pack its cash quantity from its "cash_" reward, and buys a tapped pack through the
// store. With nothing to list it sends the player to the no-internet window, whose retry reloads
// the store's products under the busy overlay.
//
// When no pack belongs to the short list, the whole list is shown instead: an empty short list
// would send the player to no-internet (and its retry back there) although the products exist.
// The last tapped product is kept across openings, since the window's records name it.
class NewBankComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_new_bank";
    static constexpr const char* NO_INTERNET = "component_no_internet";
    static constexpr const char* PRELOADER = "component_bank_preloader";
    static constexpr const char* CASH = "component_main_cash";
    static constexpr const char* GAME = "component_game";

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
        // Asked at each use: the segmentation, the bank and the purchases are made after the records.
        std::function<std::vector<std::shared_ptr<BankPackProto>>()> packs;
        std::function<IBankController*()> bank;
        std::function<IPurchaseController*()> purchases;
        std::function<void()> openedBank;
        std::function<void()> clickedPack;
        // The cash counter's left mode.
        std::function<void(bool)> cashLeftMode;
        // The run-time clock in milliseconds.
        std::function<double()> clock;
    };

    NewBankComponentController(NewBankComponentViewer& viewer, IBaseController* parent, Services services);
    ~NewBankComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    // The products the list shows now, in list order.
    std::vector<std::shared_ptr<IBankProductData>> listedProducts();
    // Sets the product's cash from its pack's "cash_" reward, the last one winning.
    void updateProduct(IBankProductData& product) const;
    bool fullMode() const { return _fullMode; }
    const std::shared_ptr<IBankProductData>& lastChosenProduct() const { return _lastChosen; }

    std::string_view logName() const { return "NewBankComponentController"; }

protected:
    // The store's answer to a purchase; nothing happens here.
    virtual void purchaseCallback(bool success);
    void showList();
    void sendRecord(const std::string& action) const;
    void setLeftMode(bool on);
    ComponentManager* manager() const;

    NewBankComponentViewer& _viewer;
    Services _s;
    std::shared_ptr<IBankProductData> _lastChosen;
    bool _fullMode = false;
    double _showTime = 0;

private:
    void onRealPurchase(const Value& data);
    void openNoInternet();
    void retry();
    void stopListening();
    double now() const { return _s.clock ? _s.clock() : 0; }

    ListenerId _closeListener = 0;
    ListenerId _moreListener = 0;
    ListenerId _purchaseListener = 0;
    ListenerId _hideListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
