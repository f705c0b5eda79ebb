#pragma once

#include <functional>

namespace wsp {

class IPurchaseController;
class ISegmentationController;
class IStatisticController;
class TurnsPurchasePrototype;
class UserData;

// What the level's shop windows reach beyond the display: the profile, the purchase queue, the
// price sets of the player's segments, the balance's moves offers, the analytics sink and the
// profile's save. Resolved when a window's controller is made; any slot may be empty in a test,
// and every user tests it first.
struct LevelShopContext {
    UserData* user = nullptr;
    IPurchaseController* purchases = nullptr;
    ISegmentationController* segmentation = nullptr;
    const TurnsPurchasePrototype* turns = nullptr;
    IStatisticController* statistics = nullptr;
    std::function<void()> saveUser;
};

} // namespace wsp
