#pragma once

#include "core/ModelAccessLevel.h"
#include "core/model/IBaseData.h"

namespace wsp {

// The model base: an event dispatcher at the model access level. Models that are never
// serialised (the level in play and its goals) derive from it directly.
class BaseData : public ModelAccessLevel, public virtual IBaseData {
protected:
    BaseData() = default;
};

} // namespace wsp
