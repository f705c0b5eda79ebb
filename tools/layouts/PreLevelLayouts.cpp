#include "PreLevelLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* WHITE = "#FFFFFF";

Value closeButton(double x, double y) {
    return button("button", "_closeButton", x, y, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
}

Value ribbon(double windowWidth, const std::string& titleName) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86), text(titleName, 40, 8, w - 80, 52, 30, WHITE)}));
}

Value greenButton(const std::string& name, double x, double y, double w, double h, const std::string& captionKey) {
    return button("containerButton", name, x, y,
                  children({image(name + "Face", "button_green", 0, 0, w, h), text(name + "Caption", 16, 8, w - 32, h - 20, 30, WHITE, captionKey)}));
}

// The pre-level window, narrow enough for a portrait stage: the ruler's column on the left (the
// ruler stands above and left of its container's origin, its hidden reward bubble reaching 124
// further left), the goals row and the start boosters right of it, play at the bottom. The goals
// container's origin is the row's centre less half a tile: its tiles place themselves from there.
Value startBoosters() {
    const double w = 520, h = 560, content = 304;
    Value boosters = element("layoutGroup", "_boostersContainer", params({{"x", content - 179}, {"y", 262}}));
    boosters.set("layout", Value::object({{"type", "horizontal"}, {"gap", 14}}));
    return window("component_start_boosters", w, h,
                  children({image("_backgroundSimpleLevel", "window_bg", 0, 0, w, h), ribbon(w, "_titleText"),
                            image("goalsBack", "panel_goals", content - 196, 74, 392, 132),
                            element("layoutGroup", "_goalsContainer", params({{"x", content + 16}, {"y", 94}})),
                            image("_bottomBack", "tip_panel", content - 196, 236, 392, 176),
                            boosters,
                            element("sprite", "_rulerContainer", params({{"x", 298}, {"y", h - 24}})),
                            greenButton("_playBtn", content - 120, h - 118, 240, 88, "play_button"), closeButton(w - 52, -12)}));
}

} // namespace

std::optional<Value> preLevelLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_start_boosters", startBoosters},
    };
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
