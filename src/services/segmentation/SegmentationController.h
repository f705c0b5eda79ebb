#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "core/ISegmentationController.h"
#include "services/segmentation/SegmentationContext.h"
#include "services/segmentation/SegmentationData.h"

namespace wsp {

// The game's one way into segmentation. Made once the start-up assets are loaded, it takes the
// root model's segmentation and the parsed main configuration and events file; init(), once the
// profile is in, has every category choose, and from then on each getter answers from the
// chosen segment, or from the balance and the game prototypes where a category chose none.
//
// The login reference point of "last_online" is the profile's last save before this launch, or
// the server clock's now for a player without one, so a new player counts 0 days away. The
// configuration documents, that point and the developer panel's segment names are this
// controller's own, not shared by the class.
class SegmentationController : public BaseController, public ISegmentationController {
public:
    struct Services {
        // The asset loader's parsed "main_config" and "events"; either may be none.
        const Value* mainConfig = nullptr;
        const Value* eventsConfig = nullptr;
        // The server clock's now in milliseconds; without it the chain's server controller.
        std::function<double()> now;
    };

    static constexpr std::string_view LOG_NAME = "SegmentationController";

    SegmentationController(IBaseController* parent, Services services);

    void init() override;
    std::string getLevelPostfix(const std::string& levelIdent) override;
    std::shared_ptr<const SubTypedQuantityData> getWheelOfFortunePrice() override;
    bool getVideoADEnabled() override;
    std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() override;
    std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string& boosterId) override;
    std::shared_ptr<const BoosterPackPrototype> getStartBoostersPurchasePrice(const std::string& boosterId) override;
    std::vector<std::shared_ptr<BankPackProto>> getBankPack() override;

    double lastLoginDate() const { return _context.lastLoginDate; }
    // What the developer panel shows as the bank and the event segment: an empty object until a
    // chosen segment finds its data.
    const Value& bankNameForCheatCV() const { return _context.bankNameForCheatCV; }
    const Value& eventNameForCheatCV() const { return _context.eventNameForCheatCV; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    // The result of a category's chosen segment as its class, none when it chose none.
    template <class Result>
    const Result* chosen(SegmentsCollectionData& (SegmentationData::*category)() const) const;
    SegmentationData* segmentation() const { return _segmentation; }

private:
    double now();

    Services _s;
    SegmentationData* _segmentation = nullptr;
    SegmentationContext _context;
    bool _inited = false;
    std::optional<std::vector<std::shared_ptr<BankPackProto>>> _fallbackBankPacks;
};


template <class Result>
const Result* SegmentationController::chosen(SegmentsCollectionData& (SegmentationData::*category)() const) const {
    if (_segmentation == nullptr) return nullptr;
    return dynamic_cast<const Result*>(((*_segmentation).*category)().currentResult());
}

} // namespace wsp
