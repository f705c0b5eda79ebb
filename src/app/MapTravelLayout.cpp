/*
 * Builds the map screen's layout as a tree of plain values, from the innermost parts outwards:
 * badge and number go into the button, the button into an anchored group, and that group beside
 * the scroll container under one root.
 */
#include "app/MapTravelLayout.h"

namespace wsp {

Value MapTravelLayout::make() {
    constexpr double kButton = 96, kBadge = 36, kMargin = 14;
    // Shares the badge picture's offset: 96 - 36 + 4 = 64, so the 36 wide field ends at 100, four
    // past kButton. It takes no touches, which leaves them to the button.
    Value badgeText = Value::object(
        {{"type", "text"},
         {"name", "_notificationText"},
         {"params", Value::object({{"font", FONT}, {"size", 20}, {"color", "#FFFFFF"}, {"x", kButton - kBadge + 4},
                                   {"y", -4}, {"width", kBadge}, {"height", kBadge}, {"touchable", false}})}});
    Value badge = Value::object(
        {{"type", "image"},
         {"name", "_notification"},
         {"params", Value::object({{"texture", "map_badge"}, {"x", kButton - kBadge + 4}, {"y", -4}, {"touchable", false}})}});
    Value book = Value::object(
        {{"type", "image"}, {"name", "book"}, {"params", Value::object({{"texture", "map_organizer_button"}})}});
    // The number is the last child so that it is drawn over the badge.
    Value journal = Value::object(
        {{"type", "button"},
         {"name", "_journal"},
         {"params", Value::object({{"layoutData", Value::object({{"left", kMargin}, {"bottom", kMargin}})}})},
         {"children", Value::array({book, badge, badgeText})}});
    Value scroll = Value::object({{"type", "layoutGroup"}, {"name", "_scrollContainer"}});
    Value layout = Value::object({{"type", "layoutGroup"},
                                  {"name", "_layout"},
                                  {"layout", Value::object({{"type", "anchor"}})},
                                  {"children", Value::array({journal})}});
    Value root = Value::object({{"type", "sprite"}, {"name", NAME}, {"children", Value::array({scroll, layout})}});
    return Value::object({{"version", 1}, {"layout", std::move(root)}});
}

} // namespace wsp
