#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "platform/events/EventDispatcher.h"
#include "store/sales/BaseSaleTrigger.h"

namespace wsp {

class SaleController;
class SalePrototype;
class UserData;
class UserSaleData;

// The run-time companion of one configured sale: answers whether the sale is still offered
// (actual), may start now (ready) and is the running sale of its kind (started); sets the sale up
// once (random rewards, configured rewards and products resolved, triggers made); resumes a
// started sale after a restart; and turns its triggers into start and withdrawal requests to the
// sale controller, its parent.
//
// The actual test may clear data: a sale whose products are all bought and whose time is over
// loses its running mark and its purchase marks, as does a fixed-start sale past its window.
// Times stored on the record are compared on the clock that wrote them (startClockNow); the fixed
// start itself is on the server reading. A trigger that fires before the fixed start is kept
// until the start comes.
class SaleItemController : public BaseController {
public:
    static constexpr std::string_view LOG_NAME = "SaleItemController";

    explicit SaleItemController(IBaseController* parent);
    ~SaleItemController() override;
    SaleItemController(const SaleItemController&) = delete;
    SaleItemController& operator=(const SaleItemController&) = delete;

    void setProto(std::shared_ptr<SalePrototype> proto) { _salePrototype = std::move(proto); }
    virtual void init();
    bool isActual();
    bool isStarted() const;
    bool tryToStartStartedSale();
    void handler_deactivateTrigger();
    void destruct() override;

    const std::vector<std::unique_ptr<BaseSaleTrigger>>& triggers() const { return _triggers; }
    const std::shared_ptr<SalePrototype>& proto() const { return _salePrototype; }
    bool needIgnoreConditions() const { return _needIgnoreConditions; }
    bool isInited() const { return _isInited; }
    bool takenDown() const { return _takenDown; }
    // Now on the clock this sale's moments are written on: the server reading for a sale with a
    // fixed start, the game's clock otherwise.
    double startClockNow() const;
    std::string_view logName() const { return LOG_NAME; }

    bool waitForNextTry = false;

protected:
    virtual bool readyToStart();
    SaleController* saleController() const { return _saleController; }
    UserData* user() const;
    std::shared_ptr<UserSaleData> record() const;

private:
    void drawRandomRewards();
    void addConfiguredRewards();
    void addProducts();
    void makeTriggers();
    void handler_activateTrigger();
    void tryToStart();
    // A start asked for before the fixed start: tried again once a second until that start comes
    // (the server reading is wall time, not the scheduler's), so the sale begins while the
    // player stays where the trigger found them.
    void waitForFixedStart();
    void removePurchaseMarks();
    void reportMissing(std::string_view what, const std::string& ident) const;

    SaleController* _saleController;
    std::shared_ptr<SalePrototype> _salePrototype;
    bool _needIgnoreConditions = false;
    bool _isInited = false;
    bool _takenDown = false;
    bool _waitingForFixedStart = false;
    std::vector<std::unique_ptr<BaseSaleTrigger>> _triggers;
    std::vector<ListenerId> _triggerListeners;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
