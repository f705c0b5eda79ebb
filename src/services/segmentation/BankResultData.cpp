/*
 * Collects the bank packs that a segment's return value selects: init finds the matching sets and
 * readPackSet turns their records into pack objects.
 */
#include "services/segmentation/BankResultData.h"

#include "data/bank/BankPackProto.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

void BankResultData::readPackSet(const Value& packSet, SystemData* systemData, Packs& packs) {
    for (const Value& record : packSet["protos"].asArray()) {
        auto pack = std::make_shared<BankPackProto>();
        // The record is read first, so that init works on a filled pack.
        pack->readExternal(record);
        pack->init(systemData);
        packs.push_back(std::move(pack));
    }
}

void BankResultData::init(SegmentationContext& context) {
    // Without this, a second init would append the same packs again.
    _packs.clear();
    for (const Value& packSet : context.main()["bankData"]["bankPrototypeCollection"]["packs"].asArray()) {
        if (!(packSet["id"] == target)) continue;
        context.bankNameForCheatCV = target;
        readPackSet(packSet, context.systemData, _packs);
    }
}

} // namespace wsp
