#pragma once

#include <memory>

#include "services/segmentation/IResultData.h"

namespace wsp {

class TurnsPurchasePrices;

// The "turns" category's result: the moves price table the balance's "turnsPurchasePrototype"
// holds under the return key, or none when it holds nothing there.
class TurnsResultData : public IResultData {
public:
    void init(SegmentationContext& context) override;
    std::shared_ptr<const TurnsPurchasePrices> getNeedPrices() const { return _needPrices; }

private:
    std::shared_ptr<const TurnsPurchasePrices> _needPrices;
};

} // namespace wsp
