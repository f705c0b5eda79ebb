#pragma once

#include <functional>

#include "platform/core/Value.h"

namespace wsp {

class ISystemController;
class SystemData;

// Makes sure "state" in the storage folder is a readable profile made from the current base state
// before the profile is loaded.
class IStateResolver {
public:
    // needDropState(saved, base): whether the saved state must be migrated.
    using NeedDropState = std::function<bool(const Value& saved, const Value& base)>;
    // doMerge(base, old): builds the new state and ends by calling saveMergedState.
    using DoMerge = std::function<void(const Value& base, const Value& old)>;

    virtual ~IStateResolver() = default;
    virtual void resolveState(ISystemController* systemController, std::function<void()> callback,
                              NeedDropState needDropState, DoMerge doMerge) = 0;
    virtual void saveMergedState(const Value& state) = 0;
    virtual SystemData* systemData() = 0;
};

} // namespace wsp
