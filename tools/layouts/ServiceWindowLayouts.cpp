#include "ServiceWindowLayouts.h"

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

Value anchored(const std::string& name, Value layoutData, Value list = Value::array()) {
    return element("sprite", name, params({{"layoutData", std::move(layoutData)}}), std::move(list));
}

Value stage(const std::string& name, Value list) {
    Value layout = element("layoutGroup", "_layout", Value::object(), std::move(list));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", name, Value::object(), children({layout})));
}

// The picture is the viewer's own; the layout only fills the stage.
Value background() { return stage("component_background", Value::array()); }

// The character's anchor near the stage's lower left corner: the fairy's clip hangs down from its
// origin (up to 200 pixels as she bobs), so the anchor stands that high to put her feet on the bottom edge.
// On a portrait stage the level's booster bar (its 152 bottom rows) spans the bottom edge under
// her: there she stands on the bar's top.
Value character() {
    Value anchor = element("layoutGroup", "_leftBottomPos", params({{"layoutData", Value::object({{"left", 6}, {"bottom", 206}})}}));
    Value portrait = element("layoutGroup", "_portraitPos", params({{"layoutData", Value::object({{"left", 6}, {"bottom", 206 + 160}})}}));
    return stage("component_character_above_window", children({anchor, portrait}));
}

// The bar a little below the middle with the percentage under it and the title above it on its
// ribbon; the hint on its panel near the bottom. The title keeps "Please wait" when a load names
// no kind.
Value preloader() {
    // One line on the ribbon: a long title shrinks rather than wraps.
    Value title = text("_loadingTitle", -180, -136, 360, 56, 30, "#FFFFFF", "caption_wait");
    title.objectRef()["params"].set("wordWrap", false);
    Value ribbon = element("sprite", "_description", params({{"visible", false}}),
                           children({image("ribbon", "window_header", -230, -152, 460, 96)}));
    // The plain title and the percentage stand on dark panels of their own: over the map's grass
    // and sky a bare light text is barely seen. A typed load's ribbon covers the title's panel.
    Value centre = anchored("centre", Value::object({{"horizontalCenter", 0}, {"verticalCenter", 40}}),
                            children({image("_titlePanel", "preloader_hint_panel", -200, -140, 400, 64), ribbon, title,
                                      image("barBg", "preloader_bar_bg", -270, -28, 540, 56),
                                      image("_filler", "preloader_bar_filler", -258, -18, 516, 36),
                                      image("progressPanel", "preloader_hint_panel", -70, 34, 140, 48),
                                      text("_progressTF", -100, 36, 200, 44, 34, "#FFF2D0", {}, "0%")}));
    Value hint = anchored("hint", Value::object({{"horizontalCenter", 0}, {"bottom", 24}}),
                          children({image("hintPanel", "preloader_hint_panel", -310, -110, 620, 110),
                                    text("_mainText", -286, -100, 572, 90, 24, "#FFFFFF")}));
    return stage("component_preloader", children({centre, hint}));
}

// The panel with its ribbon title, the picture, the thank-you line, the amount with a gem and
// the one button: the prize is the only way out.
Value prize() {
    constexpr double W = 560, H = 500;
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    list.push(image("ribbon", "window_header", (W - 420) / 2, -36, 420, 90));
    list.push(text("title", (W - 380) / 2, -24, 380, 60, 34, "#FFFFFF", "hard_update_title"));
    list.push(element("layoutGroup", "_imageContainer", params({{"x", 60}, {"y", 64}, {"width", 440}, {"height", 220}})));
    list.push(text("message", 40, 290, W - 80, 56, 24, "#5A2A10", "hard_update_text"));
    list.push(image("gem", "diamond", W / 2 - 86, 346, 56, 56));
    list.push(text("_cashCount", W / 2 - 24, 344, 140, 60, 44, "#5A2A10", {}, "0"));
    list.push(button("containerButton", "_getPrize", (W - 220) / 2, 416,
                     children({image("getPrizeFace", "button_green", 0, 0, 220, 72),
                               text("getPrizeText", 10, 6, 200, 60, 32, "#FFFFFF", "hard_update_get_prize")})));
    // Below the middle: on a landscape stage 650 high the ribbon clears the HUD's cash counter.
    return window("component_prize_for_hard_update", W, H, std::move(list), 22);
}

// Only the stage: the viewer keeps its row of rewards on the stage's middle itself (an anchored
// container would be centred on the row's bounds, which lean right of the row's origin).
Value takeReward() { return stage("component_take_reward", Value::array()); }

} // namespace

std::optional<Value> serviceWindowLayout(const std::string& name) {
    if (name == "component_background") return background();
    if (name == "component_character_above_window") return character();
    if (name == "component_preloader") return preloader();
    if (name == "component_prize_for_hard_update") return prize();
    if (name == "component_take_reward") return takeReward();
    return std::nullopt;
}

} // namespace wsp::layouts
