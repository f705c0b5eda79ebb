#include "MapHudLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";

// The HUD's top row: every counter is a 64-pixel strip 12 pixels below the top edge. From the
// right edge: the lives (where an event map's lives stand), the cash beside them; from the left:
// the stars, the settings button beside them. A portrait stage (650 wide) still holds all four.
constexpr double TOP = 12, ROW = 64, EDGE = 12, GAP = 8;
constexpr double LIVES_W = 210, CASH_W = 180, STARS_W = 140;
// The cash counter's holder is anchored -10 from the right edge and reaches over the lives' place,
// so its frame stands left of them.
constexpr double CASH_RIGHT = -10;
constexpr double CASH_HOLDER_W = -CASH_RIGHT + EDGE + LIVES_W + GAP + CASH_W;

Value textBox(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
              const std::string& localizeKey = {}, bool lines = false) {
    Value e = text(name, x, y, w, h, size, color, localizeKey);
    e.objectRef()["params"].set("wordWrap", lines);
    return e;
}

Value anchored(Value e, Value layoutData) {
    e.objectRef()["params"].set("layoutData", std::move(layoutData));
    return e;
}

Value hidden(Value e) {
    e.objectRef()["params"].set("visible", false);
    return e;
}

Value screen(const std::string& name, Value pieces) {
    Value layout = element("layoutGroup", "_layout", Value::object(), std::move(pieces));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", name, Value::object(), children({layout})));
}

Value closeButton(double x, double y) {
    return button("button", "_closeButton", x, y, children({image("closeFace", "button_close", 0, 0, 64, 64)}));
}

Value ribbon(double windowWidth, const std::string& titleKey) {
    const double w = 400, x = (windowWidth - w) / 2;
    return element("sprite", "ribbon", params({{"x", x}, {"y", -34}}),
                   children({image("ribbonFace", "window_header", 0, 0, w, 86),
                             textBox("titleTf", 40, 8, w - 80, 52, 30, WHITE, titleKey)}));
}

// A face with a one-line caption on it.
Value captioned(const std::string& type, const std::string& name, double x, double y, const std::string& face, double w,
                double h, const std::string& captionKey) {
    return button(type, name, x, y,
                  children({image(name + "Face", face, 0, 0, w, h), textBox(name + "Caption", 16, 8, w - 32, h - 20, 26, WHITE, captionKey)}));
}

Value livesCounter() {
    Value look = children({image("counterBg", "hud_counter_bg", 0, 0, LIVES_W, ROW), image("heart", "icon_heart", 2, 0, 64, 64),
                           textBox("_LifeAmountTf", 8, 10, 52, 40, 26, WHITE, {}), hidden(image("_lifeUnlim", "icon_heart_unlim", 2, 0, 64, 64)),
                           textBox("_TimerTf", 66, 10, 100, 44, 22, WHITE), image("_shadow_plus", "plus_shadow", 171, 42, 36, 12),
                           image("_mapLifeBtn", "button_plus", 170, 12, 38, 38)});
    return screen("component_main_life",
                  children({anchored(button("containerButton", "livesButton", 0, 0, std::move(look)),
                                     Value::object({{"right", EDGE}, {"top", TOP}}))}));
}

Value cashCounter() {
    Value look = children({image("counterBg", "hud_counter_bg", 0, 0, CASH_W, ROW), image("diamond", "diamond", 6, 8, 48, 48),
                           textBox("_valueAmountTf", 56, 10, 84, 44, 26, WHITE), image("_shadow_plus", "plus_shadow", 141, 42, 36, 12),
                           image("_mapBankBtn", "button_plus", 140, 12, 38, 38)});
    // The spacer gives the holder its width and takes no touches, so the lives beside it keep theirs.
    Value spacer = element("quad", "holderSpan", params({{"width", CASH_HOLDER_W}, {"height", ROW}, {"alpha", 0}, {"touchable", false}}));
    Value holder = element("sprite", "_container", Value::object(),
                           children({spacer, button("containerButton", "cashButton", 0, 0, std::move(look)),
                                     element("sprite", "_animationContainer", params({{"x", 30}, {"y", 32}, {"touchable", false}}))}));
    return screen("component_main_cash", children({anchored(std::move(holder), Value::object({{"right", CASH_RIGHT}, {"top", TOP}}))}));
}

Value starsCounter() {
    Value look = children({image("_background", "hud_counter_bg", 0, 0, STARS_W, ROW), image("_star", "icon_star", 4, 4, 56, 56),
                           textBox("_starAmountTf", 60, 10, 72, 44, 28, WHITE, {}, false)});
    return screen("component_main_star", children({anchored(button("containerButton", "starsButton", 0, 0, std::move(look)),
                                                            Value::object({{"left", EDGE}, {"top", TOP}}))}));
}

Value settingsButton() {
    Value settings = button("containerButton", "_settingButton", 0, 0, children({image("settingsFace", "button_settings", 0, 0, ROW, ROW)}));
    return screen("component_main_setting_btn",
                  children({anchored(std::move(settings), Value::object({{"left", EDGE + STARS_W + GAP}, {"top", TOP}}))}));
}

// The play button at the bottom middle, where an event map's play button stands: the caption,
// the next level's number under it and the ruler event's mark on its corner.
Value playButton() {
    Value look = children({image("playFace", "button_green", 0, 0, 260, 96), textBox("playCaption", 20, 6, 220, 50, 38, WHITE, "play_button"),
                           textBox("_levelTf", 60, 54, 140, 34, 26, "#FFF6C0"), hidden(image("_rulerIcon", "icon_ruler_mark", 218, -16, 52, 52))});
    return screen("component_main_play", children({anchored(button("containerButton", "_playBtn", 0, 0, std::move(look)),
                                                            Value::object({{"horizontalCenter", 0}, {"bottom", 36}}))}));
}

// A switch of the settings window: the on and off pictures in one place, the caption below.
Value windowSwitch(const std::string& name, double x, double y, const std::string& on, const std::string& off,
                   const std::string& onTexture, const std::string& offTexture, const std::string& captionKey) {
    return button("containerButton", name, x, y,
                  children({image(on, onTexture, 0, 0, 96, 96), hidden(image(off, offTexture, 0, 0, 96, 96)),
                            textBox(name + "Caption", -32, 100, 160, 34, 24, DARK, captionKey)}));
}

Value settingsWindow() {
    const double w = 500, h = 460;
    return window("component_settings", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "settings_title"),
                            windowSwitch("_soundButton", 100, 76, "_soundOn", "_soundOff", "button_sound", "button_sound_off", "settings_sound"),
                            windowSwitch("_musicButton", 304, 76, "_musicOn", "_musicOff", "button_music", "button_music_off", "settings_music"),
                            captioned("containerButton", "_rateButton", 36, 240, "button_orange", 200, 72, "settings_rate"),
                            captioned("containerButton", "_reportButton", 264, 240, "button_blue", 200, 72, "settings_report"),
                            captioned("containerButton", "_personalDataButton", 110, 340, "button_green", 280, 72, "settings_personal_data"),
                            closeButton(w - 52, -12)}));
}

// A switch of the in-level panel: its background and picture for each state.
Value panelSwitch(const std::string& name, const std::string& kind, const std::string& icon) {
    return button("containerButton", name, 0, 0,
                  children({image("_" + kind + "ONBackground", "switch_on", 0, 0, 72, 72),
                            hidden(image("_" + kind + "OFFBackground", "switch_off", 0, 0, 72, 72)),
                            image("_" + kind + "ONImage", icon, 8, 8, 56, 56), hidden(image("_" + kind + "OFFImage", icon + "_off", 8, 8, 56, 56))}));
}

// The in-level settings at the right edge below the goals strip (112 rows in portrait, where it
// spans the stage) and above the board, clear of the booster bar: the fold button and, unfolded,
// the column of switches and the exit below it.
constexpr double PANEL_TOP = 118;
Value gameSettings() {
    Value fold = button("containerButton", "_settingsButton", 5, 0, children({image("foldFace", "button_settings", 0, 0, 72, 72)}));
    // The column stands under the fold button's unfolded place.
    Value column = element("layoutGroup", "_container", params({{"x", -19}, {"y", 82}, {"visible", false}}),
                           children({panelSwitch("_soundButton", "sound", "icon_sound"), panelSwitch("_musicButton", "music", "icon_music"),
                                     button("containerButton", "_exitButton", 0, 0, children({image("exitFace", "button_close", 0, 0, 72, 72)}))}));
    column.set("layout", Value::object({{"type", "vertical"}, {"gap", 8}, {"horizontalAlign", "center"}}));
    Value parent = element("layoutGroup", "_settingParentLayout", params({{"width", 82}, {"height", 82}}), children({fold, column}));
    return screen("component_game_settings", children({anchored(std::move(parent), Value::object({{"right", 10}, {"top", PANEL_TOP}}))}));
}

Value comingSoon() {
    const double w = 520, h = 470;
    return window("component_coming_soon", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), ribbon(w, "coming_soon_title"),
                            element("sprite", "_imageHolder", params({{"x", 100}, {"y", 66}})),
                            textBox("info", 30, 256, 460, 84, 24, DARK, "coming_soon_text", true),
                            captioned("containerButton", "_acceptButton", 140, 356, "button_green", 240, 86, "coming_soon_accept"),
                            closeButton(w - 52, -12)}),
                  6);
}

} // namespace

std::optional<Value> mapHudLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_main_life", livesCounter},       {"component_main_cash", cashCounter},
        {"component_main_star", starsCounter},       {"component_main_setting_btn", settingsButton},
        {"component_main_play", playButton},         {"component_settings", settingsWindow},
        {"component_game_settings", gameSettings},   {"component_coming_soon", comingSoon},
    };
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
