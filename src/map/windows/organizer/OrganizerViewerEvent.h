#pragma once

namespace wsp {

// The names of two events the organizer's neighbours use: the map's journal button, which opens
// the book, and a tapped quest row of the quests tab.
class OrganizerViewerEvent {
public:
    static constexpr const char* MAP_BUTTON_CLICK = "mapButtonClick";
    static constexpr const char* ITEM_BUTTON_CLICK = "itemClickButton";
};

} // namespace wsp
