/*
 * Writes the return value back under the key it came from.
 */
#include "services/segmentation/IResultData.h"

namespace wsp {

Value& IResultData::writeExternal(Value& out) const {
    out.set("return", target);
    return out;
}

} // namespace wsp
