#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/components/BaseComponentController.h"
#include "level/LevelShopContext.h"

namespace wsp {

class ComponentManager;
class GetMovesComponentViewer;
class PurchaseTurnsStageBalance;

// The out-of-moves window's logic: picks the offers by how many times moves were bought in this
// level (past the end of a list its last stage repeats), spends the money through the purchase
// queue, lets the bought moves fly to the counter and then hands them and the bonus chips to the
// game screen; or carries out giving up 0.1 s after the window hid.
//
// Decisions of its own:
// - A price table without first-offer stages leaves only giving up (logged).
// - The game screen gets the stage with only the bonus chips the offer showed (known special
//   chips), so a reward the window skipped never reaches the board either.
// - When the game screen or its scene is gone by the time a purchase finishes, the price is given
//   back (logged): nothing was delivered. The finish holds what it needs by value, so it also
//   runs, and refunds, when the window was destroyed during the flight.
// - The character above the window leaves with the window, whichever way it closes.
class GetMovesComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_get_moves_2";
    static constexpr const char* CHARACTER = "component_character_above_window";
    static constexpr std::uint32_t ARRIVAL_COLOR = 0x72FF09;
    static constexpr double INCREASE_EFFECT_DELAY = 0.6;
    static constexpr double GIVE_UP_DELAY = 0.1;

    GetMovesComponentController(GetMovesComponentViewer& viewer, IBaseController* parent, LevelShopContext context);
    ~GetMovesComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<const PurchaseTurnsStageBalance>& purchaseStage5() const { return _purchaseStage_5; }
    const std::shared_ptr<const PurchaseTurnsStageBalance>& purchaseStage10() const { return _purchaseStage_10; }
    std::int32_t currentTurnsAmount() const { return _currentTurnsAmount; }
    std::int32_t cachedMovesCount() const { return _cachedMovesCount; }
    const std::string& currentTurnsPurchasePricesIdent() const { return _currentTurnsPurchasePricesIdent; }

    std::string_view logName() const { return "GetMovesComponentController"; }

protected:
    void purchaseSuccess();
    void purchaseFail();

private:
    // Everything the end of a purchase needs, held by value.
    struct Finish {
        ComponentManager* components = nullptr;
        UserData* user = nullptr;
        std::function<void()> saveUser;
        std::int32_t turns = 0;
        std::shared_ptr<const PurchaseTurnsStageBalance> stage;
        std::string currency;
        std::int32_t price = 0;
    };
    static void finishPurchase(const Finish& finish);

    GetMovesComponentViewer& viewer() const;
    void chooseOffers();
    void buy(bool secondOffer);
    void giveUp();
    void sendRecord(const std::string& action, std::int32_t displayingStage, std::int32_t lossCount) const;
    void stopFlightListening();
    void stopShowListening();

    LevelShopContext _context;
    ComponentManager* _components;
    std::shared_ptr<const PurchaseTurnsStageBalance> _purchaseStage_5;
    std::shared_ptr<const PurchaseTurnsStageBalance> _purchaseStage_10;
    std::int32_t _price_5 = 0;
    std::int32_t _price_10 = 0;
    std::shared_ptr<const PurchaseTurnsStageBalance> _currentPurchaseStage;
    std::int32_t _currentTurnsAmount = 0;
    std::string _currentTurnsPurchasePricesIdent;
    std::int32_t _cachedMovesCount = 0;
    ListenerId _lifeListeners[3] = {0, 0, 0};
    ListenerId _showListeners[3] = {0, 0, 0};
    ListenerId _flightListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
