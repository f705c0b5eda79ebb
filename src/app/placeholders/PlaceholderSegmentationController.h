#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "core/ISegmentationController.h"

namespace wsp {

class TurnsPurchasePrototype;

// PLACEHOLDER for "segmentation_controller" until segmentation exists: every player stays in the
// default price sets, so the moves prices are the balance's "basePrice" and a booster's packs are
// its own "purchasePacks".
class PlaceholderSegmentationController : public BaseController, public ISegmentationController {
public:
    static constexpr std::string_view LOG_NAME = "PlaceholderSegmentationController";

    explicit PlaceholderSegmentationController(IBaseController* parent) : BaseController(parent) {}

    void init() override {}
    std::string getLevelPostfix(const std::string&) override { return {}; }
    std::shared_ptr<const TurnsPurchasePrices> getTurnsPurchasePrices() override;
    std::vector<std::shared_ptr<BoosterPackPrototype>> getBoostersPurchasePrice(const std::string& boosterId) override;

    // The price table a "turns" segment names by its return key; a key the balance has no table
    // under falls back to "basePrice" (logged).
    static std::shared_ptr<const TurnsPurchasePrices> pricesNamed(const TurnsPurchasePrototype& prototype,
                                                                  std::string_view returnKey);

    std::string_view logName() const { return LOG_NAME; }
};

} // namespace wsp
