#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IBaseController.h"

namespace wsp {

class BankPackProto;
class BoosterPackPrototype;
class SubTypedQuantityData;
class TurnsPurchasePrices;

// The segmentation controller, as start-up, the level start and the shop windows see it: init()
// once the user is in, the levels segment's part of a level file's name, the price sets and
// switches of the player's segments, and the bank's packs.
class ISegmentationController : public virtual IBaseController {
public:
    virtual void init() = 0;
    // "_" and the result of the player's levels segment when that segment lists the level, else
    // empty (also when the player is in no levels segment).
    virtual std::string getLevelPostfix(const std::string& levelIdent) = 0;
    // The paid spin's price of the player's "wheel" segment, else the balance's spinPrice.
    virtual std::shared_ptr<const SubTypedQuantityData> getWheelOfFortunePrice() = 0;
    // Whether rewarded videos are offered; true when the player is in no "videoad" segment.
    virtual bool getVideoADEnabled() = 0;
    // The moves price table of the player's "turns" segment, else the balance's basePrice; null
    // when the configuration holds no table at all.
    virtual std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() = 0;
    // The packs of the booster under the player's "boosters" segment, else its own purchasePacks;
    // empty for a booster the configuration does not know.
    virtual std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string& boosterId) = 0;
    // The pack of the start booster under the player's "startBoosters" segment, else its own
    // purchasePack; null for a start booster the configuration does not know.
    virtual std::shared_ptr<const BoosterPackPrototype> getStartBoostersPurchasePrice(const std::string& boosterId) = 0;
    // The packs of the player's "bank" segment; without one the first pack set of "bankData"
    // (logged), or an empty list.
    virtual std::vector<std::shared_ptr<BankPackProto>> getBankPack() = 0;
};

} // namespace wsp
