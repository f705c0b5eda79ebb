#pragma once

#include "core/model/IBaseData.h"
#include "platform/core/Value.h"

namespace wsp {

// A model that is filled from plain data and written back into it.
class ISerializableData : public virtual IBaseData {
public:
    // Fills the model from a plain object; bad keys are logged and skipped, nothing is thrown.
    virtual void readExternal(const Value& source) = 0;
    // Writes the model's names into target (made an object if it is not one) and returns it.
    virtual Value& writeExternal(Value& target) const = 0;
};

} // namespace wsp
