#include "services/segmentation/StartBoostersResultData.h"

#include "data/BoosterPackPrototype.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

void StartBoostersResultData::init(SegmentationContext& context) {
    packs.clear();
    const std::string key = target.isString() ? target.asString() : std::string();
    const Value& prototypes = context.main()["game"]["startBoosterPrototypesCollection"]["startBoosterPrototypes"];
    for (const Value& prototype : prototypes.asArray()) {
        auto pack = std::make_shared<BoosterPackPrototype>();
        const Value& record = prototype[key];
        if (record.isObject()) pack->readExternal(record);
        packs[prototype["ident"].asString()] = std::move(pack);
    }
}

std::shared_ptr<BoosterPackPrototype> StartBoostersResultData::getNeedPack(const std::string& boosterId) const {
    const auto found = packs.find(boosterId);
    return found != packs.end() ? found->second : nullptr;
}

} // namespace wsp
