#pragma once

#include <cstdint>
#include <memory>

namespace wsp {

class EventData;
class LibraryAssetManager;

// What the level's finale needs of one live event that has a bonus-phase animation: its record
// (with the prototype), its "magictime_" animation library and, for safe events, the level's cash
// times the event's multiplier (cut to a whole number) and the multiplier itself. The events
// controller makes these; the two cash fields are set after construction.
struct MagicTimeEventData {
    MagicTimeEventData(std::shared_ptr<EventData> event, std::shared_ptr<LibraryAssetManager> library)
        : eventData(std::move(event)), animationLibrary(std::move(library)) {}

    std::shared_ptr<EventData> eventData;
    std::shared_ptr<LibraryAssetManager> animationLibrary;
    std::int32_t cashGained = 0;
    double cashMultiplier = 0;
};

} // namespace wsp
