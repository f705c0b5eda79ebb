#include "PreLevelLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* WHITE = "#FFFFFF";
constexpr const char* DARK = "#5A2A10";
// How far below the middle a 470-high window stands: on a landscape stage 650 high its ribbon
// then clears the HUD's row and its cash counter.
constexpr double CLEAR_OF_HUD = 6;

Value closeButton(double x, double y) {
    return button("button", "_closeButton", x, y, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
}

Value ribbon(double windowWidth, const std::string& titleName) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86), text(titleName, 40, 8, w - 80, 52, 30, WHITE)}));
}

// A ribbon whose title is a fixed text key.
Value ribbonText(double windowWidth, const std::string& key) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86), text("ribbonTitle", 40, 8, w - 80, 52, 30, WHITE, key)}));
}

// The three start-booster pictures on one spot, only the one of the type shown, and the count
// right of the picture, dark on the panel.
Value boosterPictures(double x, double y) {
    return element("sprite", "boosterPicture", params({{"x", x}, {"y", y}}),
                   children({image("slot", "start_booster_slot", -10, -10, 160, 160), image("_startBooster1", "start_booster_1", 0, 0, 140, 140),
                             image("_startBooster2", "start_booster_2", 0, 0, 140, 140),
                             image("_startBooster3", "start_booster_3", 0, 0, 140, 140),
                             text("_countText", 150, 88, 96, 52, 40, DARK)}));
}

Value greenButton(const std::string& name, double x, double y, double w, double h, const std::string& captionKey) {
    return button("containerButton", name, x, y,
                  children({image(name + "Face", "button_green", 0, 0, w, h), text(name + "Caption", 16, 8, w - 32, h - 20, 30, WHITE, captionKey)}));
}

// The pre-level window, narrow enough for a portrait stage: the ruler's column on the left, the
// goals row and the start boosters right of it, play at the bottom; without a ruler the viewer
// moves "_contentGroup" to the middle. The goals container's origin
// is the row's centre less half a tile: its tiles place themselves from there. The ruler stands
// above and left of its container's origin, its hidden reward bubble reaching far further left:
// the container is kept out of the centred panel, and the viewer puts it on "_rulerSpot".
Value startBoosters() {
    const double w = 550, h = 560, content = 334;
    // Drawn smaller and below the middle: on a landscape stage 650 high the ribbon and the close
    // button clear the HUD's row and its cash counter.
    constexpr double BELOW_HUD = 42, SCALE = 0.9;
    // The goals row and the boosters' tray end on the panel's light page (it ends 30 short of
    // the right edge, at 0.95 of the width); the tray is centred on play, as the viewer centres
    // the content by its bounds without a ruler.
    Value boosters = element("layoutGroup", "_boostersContainer", params({{"x", content - 176}, {"y", 262}}));
    boosters.set("layout", Value::object({{"type", "horizontal"}, {"gap", 8}}));
    Value doc = window("component_start_boosters", w, h,
                       children({image("_backgroundSimpleLevel", "window_bg", 0, 0, w, h), ribbon(w, "_titleText"),
                                 element("sprite", "_contentGroup", Value::object(),
                                         children({image("goalsBack", "panel_goals", content - 180, 74, 366, 132),
                                                   element("layoutGroup", "_goalsContainer", params({{"x", content + 16}, {"y", 94}})),
                                                   image("_bottomBack", "tip_panel", content - 189, 236, 378, 176), boosters,
                                                   greenButton("_playBtn", content - 120, h - 118, 240, 88, "play_button")})),
                                 element("sprite", "_rulerSpot", params({{"x", 328}, {"y", h - 24}})), closeButton(w - 52, -12)}),
                       BELOW_HUD, SCALE);
    // The root's anchor group: the centred panel, then the ruler's container beside it, at the
    // panel's scale.
    Value& layout = doc.objectRef()["layout"].objectRef()["children"].arrayRef()[0];
    layout.objectRef()["children"].push(element("sprite", "_rulerContainer", params({{"scale", SCALE}})));
    return doc;
}

// The start-booster purchase window: name, picture and pack size, description, and buy with the
// pack's price beside the cash sign.
Value buyStartBoosters() {
    const double w = 480, h = 470;
    Value buy = button("containerButton", "_buyButton", (w - 240) / 2, h - 118,
                       children({image("buyFace", "button_green", 0, 0, 240, 88), image("cashSign", "diamond", 30, 20, 48, 48),
                                 text("_priceText", 86, 12, 130, 60, 38, WHITE)}));
    return window("component_buy_start_boosters", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "_titleText"), boosterPictures((w - 140) / 2, 76),
                            text("_descriptionTf", 40, 236, w - 80, 96, 24, DARK), buy, closeButton(w - 52, -12)}),
                  CLEAR_OF_HUD);
}

// The new-start-booster window: the word, the picture with the count owned, continue.
Value newStartBoosters() {
    const double w = 480, h = 470;
    return window("component_new_start_boosters", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbonText(w, "new_start_booster_title"),
                            text("message", 40, 72, w - 80, 74, 24, DARK, "new_start_booster_text"), boosterPictures((w - 140) / 2, 158),
                            greenButton("_continueButton", (w - 240) / 2, h - 118, 240, 88, "button_continue"), closeButton(w - 52, -12)}),
                  CLEAR_OF_HUD);
}

// The need-more-stars window: the word and three hint pictures in a row above play; each
// holder's origin is its picture's top left corner, the pictures drawing their own frames.
Value moreStars() {
    const double w = 560, h = 460, picture = 150, gap = 24;
    const double left = (w - 3 * picture - 2 * gap) / 2;
    Value list = children({image("bg", "window_bg", 0, 0, w, h), ribbonText(w, "more_stars_title"),
                           text("message", 40, 62, w - 80, 70, 24, DARK, "more_stars_text")});
    for (int i = 0; i < 3; ++i) {
        const double x = left + i * (picture + gap);
        list.push(element("sprite", "_img" + std::to_string(i + 1), params({{"x", x}, {"y", 150}})));
    }
    list.push(greenButton("_playBtn", (w - 240) / 2, h - 118, 240, 88, "play_button"));
    list.push(closeButton(w - 52, -12));
    return window("component_more_stars", w, h, std::move(list));
}

} // namespace

std::optional<Value> preLevelLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_start_boosters", startBoosters},
        {"component_buy_start_boosters", buyStartBoosters},
        {"component_new_start_boosters", newStartBoosters},
        {"component_more_stars", moreStars},
    };
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
