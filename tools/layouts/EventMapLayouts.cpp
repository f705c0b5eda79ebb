#include "EventMapLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";

// A text box; `lines` false keeps it on one line, shrunk to fit.
Value textBox(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
              const std::string& localizeKey = {}, bool lines = true) {
    Value e = text(name, x, y, w, h, size, color, localizeKey);
    e.objectRef()["params"].set("wordWrap", lines);
    return e;
}

Value anchored(Value e, Value layoutData) {
    e.objectRef()["params"].set("layoutData", std::move(layoutData));
    return e;
}

// The layout root: a full-stage anchor group holding the pieces.
Value screen(const std::string& name, Value pieces) {
    Value layout = element("layoutGroup", "_layout", Value::object(), std::move(pieces));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", name, Value::object(), children({layout})));
}

Value place(const std::string& name, double x, double y, double w, double h) {
    return element("layoutGroup", name, params({{"x", x}, {"y", y}, {"width", w}, {"height", h}}));
}

// A green button with a one-line label.
Value greenButton(const std::string& name, double x, double y, const std::string& labelKey) {
    return button("containerButton", name, x, y,
              children({image(name + "Face", "button_green", 0, 0, 240, 86),
                        textBox(name + "Label", 20, 12, 200, 56, 34, WHITE, labelKey, false)}));
}

Value closeButton(double x, double y) {
    return button("button", "_closeButton", x, y, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
}

// The title on the window's ribbon.
Value ribbon(double windowWidth, const std::string& titleKey = {}) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86),
                             textBox("_titleTf", 40, 8, w - 80, 52, 30, WHITE, titleKey, false)}));
}

// The event pictures are drawn at their own sizes: "start_" and "help_" pictures 360 x 200, the
// reward 128 square, the icon 96 square; the places are made for them.
Value startWindow() {
    const double w = 500, h = 520;
    return window("component_event_start", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w), place("_descriptionPlaceholder", 70, 64, 360, 200),
                            textBox("_descriptionTf", 30, 270, 440, 96, 22, DARK), place("_rewardPlaceholder", 40, 372, 128, 128),
                            greenButton("_playBtn", 204, 396, "play_button"), closeButton(w - 52, -12)}));
}

Value endWindow() {
    const double w = 440, h = 380;
    return window("component_event_end", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), place("_eventImg", 172, 30, 96, 120),
                            textBox("_messageTf", 30, 160, 380, 90, 26, DARK), greenButton("_okBtn", 100, 266, "button_ok"),
                            closeButton(w - 52, -12)}));
}

Value helpWindow() {
    const double w = 500, h = 500;
    return window("component_event_help", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w), place("_img", 70, 64, 360, 200),
                            textBox("_descriptionTf", 30, 270, 440, 110, 22, DARK), greenButton("_playBtn", 130, 390, "button_play"),
                            closeButton(w - 52, -12)}));
}

// The event lives counter, in the top right corner where the lives stand on the main map: the
// heart with the number on it, the timer, and the buy sign.
Value livesCounter() {
    Value look = children({image("counterBg", "panel_moves", 0, 0, 210, 64), place("_liveImg", 2, 0, 64, 64),
                           textBox("_LifeAmountTf", 6, 10, 56, 44, 26, WHITE, {}, false), textBox("_TimerTf", 66, 10, 106, 44, 20, WHITE, {}, false),
                           image("_mapLifeBtn", "button_plus", 172, 14, 36, 36)});
    return screen("component_event_lives",
                  children({anchored(button("containerButton", "counterBtn", 0, 0, std::move(look)), Value::object({{"right", 12}, {"top", 12}}))}));
}

// Without a video button: the ordinary window then puts the buy button at y -26 of its parent,
// so the button stands in a holder at its place.
Value getLivesWindow() {
    const double w = 460, h = 400;
    Value buy = button("containerButton", "_buyButton", 0, -26,
                   children({image("buyFace", "button_green", 0, 0, 240, 86), image("cashSign", "diamond", 34, 19, 48, 48),
                             textBox("_priceTF", 90, 12, 120, 56, 36, WHITE, {}, false)}));
    return window("component_event_get_lives", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "event_get_lives_title"),
                            place("_liveImg", 80, 66, 300, 160), textBox("info", 30, 232, 400, 50, 22, DARK, "event_get_lives_text"),
                            element("sprite", "buyHolder", params({{"x", 110}, {"y", 324}}), children({buy})),
                            element("sprite", "_itemContainer"), closeButton(w - 52, -12)}));
}

Value column(const std::string& name) {
    Value group = element("layoutGroup", name);
    group.set("layout", Value::object({{"type", "vertical"}, {"gap", 6}, {"horizontalAlign", "center"}}));
    return group;
}

// The events panel on the main map: map and ruler events in a column on the right with the safe
// below them, the level cap on the left, both below the counters.
Value eventsPanel() {
    Value right = element("layoutGroup", "rightColumn", Value::object(), children({column("_buttonsContainer"), column("_safeBtnContainer")}));
    right.set("layout", Value::object({{"type", "vertical"}, {"gap", 6}, {"horizontalAlign", "center"}}));
    return screen("component_events_panel",
                  children({anchored(std::move(right), Value::object({{"right", 8}, {"top", 84}})),
                            anchored(element("sprite", "_levelcapBtnContainer"), Value::object({{"left", 8}, {"top", 84}}))}));
}

Value eventButton() {
    Value look = children({image("buttonBg", "hud_booster_slot", 0, 0, 96, 96), place("_imgPlaceholder", 0, 0, 96, 92),
                           image("textBg", "panel_moves", 0, 76, 96, 32), image("_cashImg", "diamond", 2, 80, 24, 24),
                           textBox("_textField", 4, 76, 88, 32, 20, WHITE, {}, false)});
    return document(element("sprite", "control_event_button", Value::object(), children({button("containerButton", "_salesBtn", 0, 0, std::move(look))})));
}

// In place of the main map's play button: play in the middle, help on its right, return on the
// left.
Value mapButtons() {
    Value play = button("containerButton", "_playBtn", 0, 0,
                    children({image("playFace", "button_green", 0, 0, 260, 96), textBox("playLabel", 20, 14, 220, 68, 38, WHITE, {}, false)}));
    Value help = button("containerButton", "_eventHelpBtn", 0, 0, children({image("helpFace", "button_info", 0, 0, 72, 72)}));
    Value back = button("button", "_returnBtn", 0, 0, children({image("returnFace", "button_prev", 0, 0, 72, 72)}));
    return screen("component_event_map_buttons",
                  children({anchored(std::move(play), Value::object({{"horizontalCenter", 0}, {"bottom", 36}})),
                            anchored(std::move(help), Value::object({{"right", 24}, {"bottom", 48}})),
                            anchored(std::move(back), Value::object({{"left", 24}, {"bottom", 48}}))}));
}

} // namespace

std::optional<Value> eventMapLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_event_start", startWindow},       {"component_event_end", endWindow},
        {"component_event_help", helpWindow},         {"component_event_lives", livesCounter},
        {"component_event_get_lives", getLivesWindow}, {"component_events_panel", eventsPanel},
        {"control_event_button", eventButton},        {"component_event_map_buttons", mapButtons},
    };
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
