/*
 * Splits a trigger's flags into type and kind with the get() and set() of the step masks, and
 * gives each kind a readable name. Everything is constexpr and keeps no state.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "level/tutorial/masks/TutorialStepDataMasks.h"

namespace wsp {

// The bit fields of a tutorial trigger's "flags" word: bits 0-3 the type (1 starts the step,
// anything else ends it), bits 4-11 the kind. So flags = kind * 16 + type.
class TutorialTriggerDataMasks {
public:
    // Type values as getType() returns them.
    static constexpr std::uint32_t START_TYPE = 1;
    static constexpr std::uint32_t FINISH_TYPE = 2;

    // Kind values as getId() returns them, already shifted down. A start trigger of kind
    // CLICK_AREA has flags 8 * 16 + 1 = 129 (0x81). These numbers are part of the stored flags, so
    // renumbering a kind changes what existing data means.
    static constexpr std::uint32_t WAIT_USER_ACTION = 1;
    static constexpr std::uint32_t SHOW_COMPONENT = 2;
    static constexpr std::uint32_t HIDE_COMPONENT = 3;
    static constexpr std::uint32_t HIDE_STEP = 4;
    static constexpr std::uint32_t KEY_DOWN_START = 5;
    static constexpr std::uint32_t SCENARIO_COMPLETE = 6;
    static constexpr std::uint32_t CLICK_ALL = 7;
    static constexpr std::uint32_t CLICK_AREA = 8;
    static constexpr std::uint32_t MOVIES_CHANGE = 9;
    static constexpr std::uint32_t CLICK_BUTTON = 10;
    static constexpr std::uint32_t KEY_DOWN_FINISH = 11;

    static constexpr std::uint32_t TYPE_MASK = 0xF;
    // Eight bits wide, so kinds run from 0 to 255.
    static constexpr std::uint32_t ID_MASK = 0xFF0;

    static constexpr std::uint32_t getType(std::uint32_t flags) { return TutorialStepDataMasks::get(flags, TYPE_MASK); }
    static constexpr std::uint32_t setType(std::uint32_t flags, std::uint32_t v) {
        return TutorialStepDataMasks::set(flags, TYPE_MASK, v);
    }
    static constexpr std::uint32_t getId(std::uint32_t flags) { return TutorialStepDataMasks::get(flags, ID_MASK); }
    // Keeps the type bits; a kind above 255 loses its high bits, so 300 is stored as 44.
    static constexpr std::uint32_t setId(std::uint32_t flags, std::uint32_t v) {
        return TutorialStepDataMasks::set(flags, ID_MASK, v);
    }

    // Views string literals, so the result stays valid for the whole run. Kind 0 and kinds above
    // 11 give "Unknown"; a new kind needs its own case here.
    static constexpr std::string_view getNameById(std::uint32_t id) {
        switch (id) {
        case WAIT_USER_ACTION: return "Wait user action";
        case SHOW_COMPONENT: return "Show component";
        case HIDE_COMPONENT: return "Hide component";
        case HIDE_STEP: return "Hide step";
        case KEY_DOWN_START: return "Key down start";
        case SCENARIO_COMPLETE: return "Scenario complete";
        case CLICK_ALL: return "Click all";
        case CLICK_AREA: return "Click area";
        case MOVIES_CHANGE: return "Movies change";
        case CLICK_BUTTON: return "Click button";
        case KEY_DOWN_FINISH: return "Key down finish";
        default: return "Unknown";
        }
    }
};

} // namespace wsp
