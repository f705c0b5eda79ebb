#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

// The won level's finale layouts as the pack's layout program writes them: "component_magic_time",
// the guide's container with the corner and ruler sprites the overlay binds, and
// "component_splash_end", an empty root (the splash draws on the stage above every component).
class FinaleLayouts {
public:
    static constexpr const char* MAGIC_TIME = "component_magic_time";
    static constexpr const char* SPLASH_END = "component_splash_end";
    // The layout under that name, none for a name that is not the finale's.
    static std::optional<Value> make(const std::string& name);
};

} // namespace wsp
