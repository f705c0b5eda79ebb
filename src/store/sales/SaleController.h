#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/BaseController.h"
#include "platform/events/EventDispatcher.h"
#include "store/sales/ISaleController.h"

namespace wsp {

class BalancePrototype;
class IAssetLoader;
class IBaseController;
class RewardPrototypeCollection;
class SalePrototype;
class SaleItemController;
class Scheduler;
class UserData;
class UserSaleData;

// Owns the game's sales for one run ("sale_controller"). One display frame after it is made it
// gives every kind a user record, clears records naming sales that are gone, makes one sale item
// per configured sale ("sale_item_processor") and keeps the ones still offered, resumes the sale
// that ran when the game last ended, sets up the others (directly, by the lucky draw of a group
// or by the first fitting player profile) and starts their triggers. It then starts a sale when
// a trigger asks and its kind is free and out of its cool-down, loads the sale's atlases and
// animation libraries, shows its window through the window queue, withdraws sales and finishes a
// sale whose time is up.
//
// Every moment of a sale is read on the clock that wrote it: the game's clock, or the server
// reading for a sale with a fixed start. The cool-down and resume tests use that clock too, not
// the device's, so a device clock that is off from the server, or changed during a run, neither
// skips nor stretches a cool-down or a sale.
//
// A sale without a kind, duration, cool-down or discount, or naming an atlas or animation library
// by anything but a plain name (the names become file paths), is left out with a log line.
// A lucky draw without tickets sets up no member of its group; the other sales go on.
class SaleController : public BaseController, public ISaleController {
public:
    static constexpr std::string_view LOG_NAME = "SaleController";
    static constexpr char ITEM_KEY[] = "sale_item_processor";
    static constexpr double HOUR_MS = 3600000;
    static constexpr double DAY_MS = 86400000;

    struct Services {
        // The balance whose sale lists are shared with the items (they fill its run-time parts).
        const BalancePrototype* balance = nullptr;
        const RewardPrototypeCollection* rewards = nullptr;
        UserData* user = nullptr;
        std::function<void()> saveUser;
        Scheduler* scheduler = nullptr;
        IAssetLoader* loader = nullptr;
        // The component manager's announcements, for the component triggers.
        EventDispatcher* components = nullptr;
        std::function<void(const std::string&)> show;
        // The shared-assets root the sales' files are read under.
        std::string share;
        // Milliseconds since the Unix epoch: the game's clock and the server reading.
        std::function<double()> gameClock;
        std::function<double()> serverReading;
        // Uniform in [0, 1).
        std::function<double()> random;
        // The player profile's inputs: install age in days, time without cash in milliseconds,
        // the average of the last n purchases in cents.
        std::function<double()> lifeTimeInDays;
        std::function<double()> timeOfPoorMs;
        std::function<double(std::int32_t)> averageCheck;
        // Makes one sale item with the controller as parent; none when no class is registered.
        std::function<std::unique_ptr<IBaseController>(IBaseController* parent)> makeItem;
        // Reward and product idents that name nothing are then logged as errors.
        bool debugEnabled = false;
    };

    SaleController(IBaseController* parent, Services services);
    ~SaleController() override;
    SaleController(const SaleController&) = delete;
    SaleController& operator=(const SaleController&) = delete;

    // The debug text of the last choice by profile, for the developer panel.
    std::string SALE_ID_FOR_CCV = "not defined";

    void tryActivateSale(SaleItemController& item);
    void deactivateSale(SaleItemController* item);
    // The item's withdrawal on the next display frame.
    void deactivateSaleLater(SaleItemController* item);

    std::shared_ptr<SalePrototype> getSaleProtoByType(const std::string& saleType) const override;
    bool checkSaleItemForReadyToShowByType(const std::string& saleType) const override;
    std::optional<std::string> getComponentNameByType(const std::string& saleType) const override;
    std::optional<std::string> getBtnComponentNameByType(const std::string& saleType) const override;
    double getSaleTimeByType(const std::string& saleType) override;
    double getStartSaleTimeByType(const std::string& saleType) const override;
    bool checkOtherSaleExistByType(const std::string& saleType) const override;
    bool checkBlockerSaleExistByType(const std::string& saleType) const override;
    std::optional<std::string> getCurrentUserSaleIdentByType(const std::string& saleType) const override;
    void resetUserSaleDataByType(const std::string& saleType) override;
    void destruct() override;

    const Services& services() const { return _s; }
    std::shared_ptr<UserSaleData> recordOf(const std::string& saleType) const;
    // The registered and the started items, for the developer panel and tests.
    const std::vector<std::shared_ptr<SaleItemController>>& sales() const { return _sales; }
    const std::vector<std::shared_ptr<SaleItemController>>& startedSales() const { return _startedSales; }
    const std::optional<std::string>& luckySaleIdent() const { return _luckySaleIdent; }
    bool takenDown() const { return _takenDown; }
    // A name that may become part of a file path: not empty, no folder, no "..".
    static bool isPlainAssetName(std::string_view name);
    double random() const;
    void saveUser() const;
    std::string_view logName() const { return LOG_NAME; }

private:
    void init();
    bool acceptable(const SalePrototype& proto);
    void checkNeededUserSaleData();
    void checkOutDatedSaleIdent();
    void tryRegisterSale();
    void initSales();
    void initSalesTriggers();
    std::optional<std::string> detectLucky(const std::vector<std::string>& group) const;
    void chooseAndInitRandomizeSales();
    void startSelectedItem(const std::shared_ptr<SaleItemController>& item);
    void checkResources(const std::shared_ptr<SaleItemController>& item);
    void handler_loadingComplete();
    bool resourcesLoaded(const SalePrototype& proto) const;
    void showComponent(const std::shared_ptr<SaleItemController>& item);
    void checkSaleForFinishByType(const std::string& saleType, double time);
    std::shared_ptr<SaleItemController> shared(const SaleItemController* item) const;
    std::shared_ptr<SaleItemController> firstStarted(const std::string& saleType) const;
    void takeDownItem(const std::shared_ptr<SaleItemController>& item);

    Services _s;
    std::optional<std::string> _luckySaleIdent;
    bool _luckyDrawn = false;
    std::vector<std::shared_ptr<SalePrototype>> _salesPrototype;
    std::vector<std::shared_ptr<SaleItemController>> _sales;
    std::vector<std::shared_ptr<SaleItemController>> _startedSales;
    std::vector<std::weak_ptr<SaleItemController>> _saleItemsThatNeedsToLoadResources;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loadingWait;
    bool _takenDown = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
