/*
 * Computes the rectangles of three HUD components laid out leftwards from the right edge, scaled
 * down together when the stage is narrow.
 */
#include "app/placeholders/PlaceholderHudPlaces.h"

#include <algorithm>

namespace wsp {

std::optional<Rectangle> PlaceholderHudPlaces::place(std::string_view componentName, double stageWidth) {
    int slot = -1; // from the right edge
    if (componentName == "component_main_life") slot = 0;
    if (componentName == "component_main_cash") slot = 1;
    if (componentName == "component_main_setting_btn") slot = 2;
    if (slot < 0) return std::nullopt;
    const double widths[] = {LIVES_WIDTH, CASH_WIDTH, SETTINGS_WIDTH};
    const double row = LIVES_WIDTH + CASH_WIDTH + SETTINGS_WIDTH + 2 * GAP;
    const double room = stageWidth - MARGIN - ROW_START;
    // The full row is 501 wide. A stage of 800 leaves room for 618, so the scale stays 1 and the
    // cash gets x 450, width 160; a stage of 640 leaves 458, a scale of about 0.91.
    const double scale = std::clamp(room / row, 0.0, 1.0);
    double right = stageWidth - MARGIN;
    for (int i = 0; i < slot; ++i) right -= (widths[i] + GAP) * scale;
    const double width = widths[slot] * scale;
    return Rectangle{right - width, TOP, width, HEIGHT};
}

} // namespace wsp
