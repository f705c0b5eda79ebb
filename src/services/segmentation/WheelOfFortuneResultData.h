#pragma once

#include <memory>

#include "services/segmentation/IResultData.h"

namespace wsp {

class SubTypedQuantityData;

// The "wheel" category's result: the paid spin's price, read from the balance's
// "wheelOfFortuneProto" under the return key ("spinPrice", "spinPriceHigh", ...). A key the
// balance lacks gives a price of 0 with no type or subtype.
class WheelOfFortuneResultData : public IResultData {
public:
    WheelOfFortuneResultData();
    void init(SegmentationContext& context) override;

    std::shared_ptr<SubTypedQuantityData> price;
};

} // namespace wsp
