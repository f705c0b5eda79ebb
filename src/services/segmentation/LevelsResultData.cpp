#include "services/segmentation/LevelsResultData.h"

#include <algorithm>
#include <stdexcept>

#include "core/Logger.h"
#include "services/segmentation/SegmentSplit.h"

namespace wsp {

void LevelsResultData::readExternal(const Value& source) {
    IResultData::readExternal(source);
    // The return is a text here: a number in the file is written as its text.
    if (!target.isString()) target = target.isNull() ? Value(std::string()) : Value(target.toJson());
    levels.clear();
    const Value& list = source["levels"];
    if (!list.isString()) {
        log("LevelsResultData", "***WARNING :: SEGMENTATION :: a levels segment without \"levels\"");
        throw std::invalid_argument("a levels segment without \"levels\"");
    }
    levels = splitAtCommas(list.asString());
}

std::string LevelsResultData::getPostfix(const std::string& ident) const {
    if (std::find(levels.begin(), levels.end(), ident) == levels.end()) return {};
    return "_" + target.asString();
}

} // namespace wsp
