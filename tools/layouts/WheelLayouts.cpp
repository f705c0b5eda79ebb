#include "WheelLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";

Value line(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
           const std::string& localizeKey = {}) {
    Value e = text(name, x, y, w, h, size, color, localizeKey);
    e.objectRef()["params"].set("wordWrap", false);
    return e;
}

Value hidden(Value e) {
    e.objectRef()["params"].set("visible", false);
    return e;
}

Value closeButton(double x, double y) {
    return button("button", "_closeButton", x, y, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
}

Value ribbon(double windowWidth, const std::string& titleKey) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86), line("titleTf", 40, 8, w - 80, 52, 30, WHITE, titleKey)}));
}

// The wheel stands in a 560-unit square, scaled so that on a landscape stage 650 high the
// window and its ribbon fit below the HUD's counters (their row ends 76 from the top); the free
// line and the countdown sit under the ribbon (it reaches 52 down the panel) on the panel's light
// page (it begins 77 down), the stop buttons under the wheel.
constexpr double WHEEL_SIZE = 560, WHEEL_SCALE = 0.58;
constexpr double BELOW_HUD = 37;
constexpr double UNDER_RIBBON = 80;

Value wheelWindow() {
    const double w = 560, h = 530;
    const double wheel = WHEEL_SIZE * WHEEL_SCALE, wheelX = (w - wheel) / 2, wheelY = UNDER_RIBBON + 28;
    Value container = element("layoutGroup", "_itemContainer",
                              params({{"x", wheelX}, {"y", wheelY}, {"width", WHEEL_SIZE}, {"height", WHEEL_SIZE}, {"scale", WHEEL_SCALE},
                                      {"touchable", false}}));
    Value freeStop = button("containerButton", "_freeStopButton", (w - 240) / 2, h - 94,
                            children({image("freeFace", "button_green", 0, 0, 240, 80), line("freeCaption", 16, 10, 208, 56, 30, WHITE, "wof_stop_free")}));
    Value buyStop = button("containerButton", "_buyStopButton", (w - 240) / 2, h - 94,
                           children({image("buyFace", "button_orange", 0, 0, 240, 80), line("buyCaption", 14, 8, 120, 60, 28, WHITE, "wof_stop_paid"),
                                     image("buyDiamond", "diamond", 136, 18, 40, 40), line("_price", 176, 12, 56, 52, 26, WHITE)}));
    return window("component_wheel_of_fortune", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "wof_title"),
                            line("_freeDescription", 40, UNDER_RIBBON, w - 80, 28, 22, DARK, "wof_free_description"),
                            hidden(line("_paidDescription", 40, UNDER_RIBBON, 300, 28, 22, DARK, "wof_paid_description")), container,
                            hidden(line("_timeTextField", 340, UNDER_RIBBON - 2, 180, 32, 26, DARK)),
                            hidden(button("button", "_hintButton", 24, h - 90, children({image("hintFace", "button_info", 0, 0, 64, 64)}))),
                            freeStop, buyStop, closeButton(w - 52, -12)}),
                  BELOW_HUD);
}

Value wheelButton() {
    Value look = children({image("wheelFace", "wof_button", 0, 0, 96, 96), image("_exclamationMark", "wof_exclamation", 64, -6, 36, 48)});
    Value b = button("containerButton", "_button", 0, 0, std::move(look));
    // Above the organizer book at the bottom-left, clear of the event buttons' columns.
    b.objectRef()["params"].set("layoutData", Value::object({{"left", 16}, {"bottom", 116}}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({b}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", "component_wheel_of_fortune_button", Value::object(), children({layout})));
}

// The odds of ten sectors in two columns of 200 by five rows of 100, scaled to fit with the
// ribbon and the close button between the HUD's row and the bottom of a 650-high stage.
Value oddsWindow() {
    constexpr double ODDS_SCALE = 0.82;
    const double items = 400 * ODDS_SCALE, w = items + 92, h = 80 + 500 * ODDS_SCALE + 34;
    return window("component_wheel_hint", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "wof_odds_title"),
                            element("layoutGroup", "_oddsItems",
                                    params({{"x", (w - items) / 2}, {"y", 80}, {"width", 400}, {"height", 500}, {"scale", ODDS_SCALE}})),
                            closeButton(w - 52, -12)}),
                  46);
}

} // namespace

std::optional<Value> wheelLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_wheel_of_fortune", wheelWindow},
        {"component_wheel_of_fortune_button", wheelButton},
        {"component_wheel_hint", oddsWindow},
    };
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
