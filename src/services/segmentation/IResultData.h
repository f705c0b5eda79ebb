#pragma once

#include "core/model/ISerializableData.h"
#include "platform/core/Value.h"

namespace wsp {

struct SegmentationContext;

// The result of one segment: the "return" value of its record, kept as the file gives it, and
// what that value selects in the configuration, loaded by init() only for the segment a category
// chooses. readExternal throws std::invalid_argument when a key its category needs is missing,
// which ends the reading of that category.
class IResultData : public ISerializableData {
public:
    void readExternal(const Value& source) override { target = source["return"]; }
    Value& writeExternal(Value& target) const override;
    virtual void init(SegmentationContext& context) = 0;

    // The "return" value.
    Value target;
};

} // namespace wsp
