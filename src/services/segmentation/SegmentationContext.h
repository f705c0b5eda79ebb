#pragma once

#include "platform/core/Value.h"

namespace wsp {

class SystemData;
class UserData;

// What a segment's check and its result's loading see: the root model, the player's profile, the
// server clock's now and the login reference point (milliseconds), the main configuration and
// the events file as the asset loader parsed them (not the typed models, so a segment may name a
// key they do not know), and the two texts the developer panel shows as the bank and the event
// segment. One per segmentation controller, so two controllers never share them.
struct SegmentationContext {
    SystemData* systemData = nullptr;
    const UserData* user = nullptr;
    double now = 0;
    double lastLoginDate = 0;
    const Value* mainConfig = nullptr;
    const Value* eventsConfig = nullptr;
    Value bankNameForCheatCV = Value::object();
    Value eventNameForCheatCV = Value::object();

    // The parsed documents, or null values when absent.
    const Value& main() const;
    const Value& events() const;
};

} // namespace wsp
