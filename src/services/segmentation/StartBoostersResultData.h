#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/segmentation/IResultData.h"

namespace wsp {

class BoosterPackPrototype;

// The "startBoosters" category's result: for every start-booster prototype of the main
// configuration, the one purchase pack it holds under the return key, by ident. A prototype
// without it gets an empty pack (size 0, discount 0, price 0 with no type).
class StartBoostersResultData : public IResultData {
public:
    void init(SegmentationContext& context) override;
    // None for an ident the configuration does not know.
    std::shared_ptr<BoosterPackPrototype> getNeedPack(const std::string& boosterId) const;

    std::map<std::string, std::shared_ptr<BoosterPackPrototype>, std::less<>> packs;
};

} // namespace wsp
