#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "level/LevelShopContext.h"

namespace wsp {

class BoosterPackPrototype;
class BuyBoosterComponentViewer;
class ComponentManager;

// The buy-booster window's logic: lists the packs of the booster named by the showing's
// parameter, spends the money of the chosen pack through the purchase queue, adds the pack to
// the player's boosters and arms the booster on the bar at once.
//
// Packs that cannot be sold (size below 1, a negative price) are left out, and a booster the
// player has no record of shows no packs at all, so money is never taken for goods with nowhere
// to go. A window without packs hides itself on the next frame. A purchase that answers after
// the window was destroyed changes nothing.
class BuyBoosterComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_get_booster";

    BuyBoosterComponentController(BuyBoosterComponentViewer& viewer, IBaseController* parent, LevelShopContext context);
    ~BuyBoosterComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    const std::string& boosterIdent() const { return _boosterIdent; }
    const std::vector<std::shared_ptr<BoosterPackPrototype>>& purchasePacks() const { return _purchasePacks; }
    std::int32_t currentPackIndex() const { return _currentPackIndex; }

    std::string_view logName() const { return "BuyBoosterComponentController"; }

protected:
    void purchaseSuccess();
    void purchaseFail();

private:
    BuyBoosterComponentViewer& viewer() const;
    void fill();
    void buy(std::int32_t packIndex);
    void stopListening();

    LevelShopContext _context;
    ComponentManager* _components;
    std::string _boosterIdent;
    std::vector<std::shared_ptr<BoosterPackPrototype>> _purchasePacks;
    std::int32_t _currentPackIndex = 0;
    ListenerId _closeListener = 0;
    ListenerId _buyListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
