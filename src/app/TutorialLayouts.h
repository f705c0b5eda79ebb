#pragma once

#include <optional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

// The tutorial's layouts as the pack's layout program writes them: "component_tutorial", one
// full-screen group the overlay's pieces go into, and "control_tutorial_text_view", the text
// bubble, a dark rounded panel under a column of light text.
class TutorialLayouts {
public:
    static constexpr const char* COMPONENT = "component_tutorial";
    static constexpr const char* TEXT_VIEW = "control_tutorial_text_view";
    static constexpr const char* FONT = "MarvinRound";
    // The layout under that name, none for a name that is not the tutorial's.
    static std::optional<Value> make(const std::string& name);
};

} // namespace wsp
