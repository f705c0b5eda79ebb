#pragma once

#include <cstdint>
#include <memory>

namespace wsp {

class EventData;
class LibraryAssetManager;

// What the level's finale needs of one live event that has a bonus-phase animation: its record
// (with the prototype), its "magictime_" animation library and, for safe events, the level's cash
// times the event's multiplier (cut to a whole number), the multiplier itself and the level's cash
// before it, which the finale shows beside the multiplier (a quotient of the two would be
// fractional or not a number for a multiplier of 0). The events controller makes these; the cash
// fields are set after construction.
struct MagicTimeEventData {
    MagicTimeEventData(std::shared_ptr<EventData> event, std::shared_ptr<LibraryAssetManager> library)
        : eventData(std::move(event)), animationLibrary(std::move(library)) {}

    std::shared_ptr<EventData> eventData;
    std::shared_ptr<LibraryAssetManager> animationLibrary;
    std::int32_t cashGained = 0;
    double cashMultiplier = 0;
    std::int32_t levelCash = 0;
};

} // namespace wsp
