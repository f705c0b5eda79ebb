#include "services/segmentation/SegmentationContext.h"

namespace wsp {

namespace {
const Value& none() {
    static const Value empty;
    return empty;
}
} // namespace

const Value& SegmentationContext::main() const { return mainConfig != nullptr ? *mainConfig : none(); }

const Value& SegmentationContext::events() const { return eventsConfig != nullptr ? *eventsConfig : none(); }

} // namespace wsp
