#include "services/segmentation/TurnsResultData.h"

#include "data/TurnsPurchasePrices.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

void TurnsResultData::init(SegmentationContext& context) {
    _needPrices.reset();
    if (!target.isString()) return;
    const Value& prototype = context.main()["balance"]["turnsPurchasePrototype"];
    if (!prototype.contains(target.asString())) return;
    auto prices = std::make_shared<TurnsPurchasePrices>();
    prices->readExternal(prototype[target.asString()]);
    _needPrices = std::move(prices);
}

} // namespace wsp
