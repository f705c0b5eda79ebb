#include "services/segmentation/WheelOfFortuneResultData.h"

#include "data/SubTypedQuantityData.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

WheelOfFortuneResultData::WheelOfFortuneResultData() : price(std::make_shared<SubTypedQuantityData>()) {}

void WheelOfFortuneResultData::init(SegmentationContext& context) {
    price = std::make_shared<SubTypedQuantityData>();
    if (!target.isString()) return;
    const Value& record = context.main()["balance"]["wheelOfFortuneProto"][target.asString()];
    if (record.isObject()) price->readExternal(record);
}

} // namespace wsp
