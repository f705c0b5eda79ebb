#pragma once

#include "services/segmentation/IResultData.h"

namespace wsp {

// The "videoad" category's result: whether rewarded videos are offered. Only the text "true"
// allows them; JSON true, "TRUE" and anything else forbid them.
class VideoadResultData : public IResultData {
public:
    void init(SegmentationContext&) override {}
    bool enabled() const { return target.isString() && target.asString() == "true"; }
};

} // namespace wsp
