#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/segmentation/IResultData.h"

namespace wsp {

class BoosterPackPrototype;

// The "boosters" category's result: for every booster prototype of the main configuration, the
// purchase packs it lists under the return key, by booster ident. A booster without that list
// gets an empty one.
class BoostersResultData : public IResultData {
public:
    using Packs = std::vector<std::shared_ptr<BoosterPackPrototype>>;

    void init(SegmentationContext& context) override;
    // The packs of that booster; empty for an ident the configuration does not know.
    const Packs& getNeedPack(const std::string& boosterId) const;

    std::map<std::string, Packs, std::less<>> packs;
};

} // namespace wsp
