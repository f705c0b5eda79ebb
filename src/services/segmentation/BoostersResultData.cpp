/*
 * Builds a table from booster ident to purchase packs for one return key, then answers lookups
 * from it. init has to run before getNeedPack can find anything.
 */
#include "services/segmentation/BoostersResultData.h"

#include "data/BoosterPackPrototype.h"
#include "services/segmentation/SegmentationContext.h"

namespace wsp {

void BoostersResultData::init(SegmentationContext& context) {
    packs.clear();
    const std::string key = target.isString() ? target.asString() : std::string();
    const Value& prototypes = context.main()["game"]["boosterPrototypesCollection"]["boosterPrototypes"];
    for (const Value& prototype : prototypes.asArray()) {
        Packs list;
        for (const Value& record : prototype[key].asArray()) {
            auto pack = std::make_shared<BoosterPackPrototype>();
            pack->readExternal(record);
            list.push_back(std::move(pack));
        }
        // Stored even when the list is empty; if an ident occurs twice, the later prototype
        // replaces the earlier.
        packs[prototype["ident"].asString()] = std::move(list);
    }
}

const BoostersResultData::Packs& BoostersResultData::getNeedPack(const std::string& boosterId) const {
    // Static because it is returned by reference and must outlive the call.
    static const Packs none;
    const auto found = packs.find(boosterId);
    return found != packs.end() ? found->second : none;
}

} // namespace wsp
