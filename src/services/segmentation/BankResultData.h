#pragma once

#include <memory>
#include <vector>

#include "services/segmentation/IResultData.h"

namespace wsp {

class BankPackProto;
class SystemData;

// The "bank" category's result: the packs of every pack set of "bankData" whose "id" is the
// return value, one set after another in file order, each pack initialised against the game's
// reward prototypes. A return value that names no set gives an empty list.
class BankResultData : public IResultData {
public:
    using Packs = std::vector<std::shared_ptr<BankPackProto>>;

    void init(SegmentationContext& context) override;
    const Packs& getPack() const { return _packs; }

    // The "protos" of one pack set, read and initialised; appended to packs.
    static void readPackSet(const Value& packSet, SystemData* systemData, Packs& packs);

private:
    Packs _packs;
};

} // namespace wsp
