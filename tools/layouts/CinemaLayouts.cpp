/*
 * Builds the element trees of three stage overlays in code, taking a resource name and giving back
 * a Value tree. cinemaLayout picks a builder by name; the builder makes its pieces, and root()
 * wraps them in the anchor group that places them by their layoutData. Nothing is kept between
 * calls, so each request builds its tree afresh.
 */
#include "CinemaLayouts.h"

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* CREAM = "#FFF6E6";

// Writes into the element's params and returns the element, so calls can be nested. It is meant
// for direct children of the anchor group in root().
Value anchored(Value e, Value data) {
    e.objectRef()["params"].set("layoutData", std::move(data));
    return e;
}

// Black over the whole stage, stretched by the anchors.
Value fullBlack(const std::string& name) {
    return anchored(image(name, "black_square", 0, 0, 16, 16), Value::object({{"left", 0}, {"right", 0}, {"top", 0}, {"bottom", 0}}));
}

// The "layout" entry goes on the group itself, while the pieces carry their "layoutData" inside
// params.
Value root(const std::string& key, Value parts) {
    Value layout = element("layoutGroup", "_layout", Value::object(), std::move(parts));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", key, Value::object(), children({layout})));
}

Value wrapped(Value e) {
    e.objectRef()["params"].set("wordWrap", true);
    return e;
}

// The chapter title in the middle of the stage: its ribbon, a star at each corner and the text.
Value cinema() {
    // The parts lie evenly around the sprite's own origin: the ribbon runs from -290 to 290, the
    // stars from -300 to 300. Move one side and the other must follow.
    Value title = element("sprite", "title", params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"verticalCenter", 0}})}}),
                          children({element("sprite", "_tfBg", Value::object(), children({image("ribbon", "window_header", -290, -60, 580, 120)})),
                                    image("_dec1", "icon_star", -300, -86, 44, 44), image("_dec2", "icon_star", 256, -86, 44, 44),
                                    image("_dec3", "icon_star", -300, 42, 44, 44), image("_dec4", "icon_star", 256, 42, 44, 44),
                                    text("_chapterTf", -230, -34, 460, 60, 44, CREAM)}));
    Value onBlack = anchored(wrapped(text("_simpleTf", 0, 0, 600, 220, 34, CREAM)),
                             Value::object({{"horizontalCenter", 0}, {"verticalCenter", 0}}));
    return root("component_cinema", children({fullBlack("_background"), title, onBlack}));
}

// Backdrop and bars in black, the movie goes between them at run time; the hints at the bottom.
Value movie() {
    Value top = anchored(image("_topBlack", "black_square", 0, 0, 16, 56), Value::object({{"left", 0}, {"right", 0}, {"top", 0}}));
    Value bottom = anchored(image("_bottomBlack", "black_square", 0, 0, 16, 56), Value::object({{"left", 0}, {"right", 0}, {"bottom", 0}}));
    // Both hints get this one place, so they overlap if shown together. At 36 high and 10 up they
    // fill 10 to 46 from the bottom, inside the 56 high bar.
    const Value place = Value::object({{"horizontalCenter", 0}, {"bottom", 10}});
    return root("component_animation_movie",
                children({fullBlack("_background"), top, bottom, anchored(text("_skippableTf", 0, 0, 600, 36, 26, CREAM, "movie_skippable"), place),
                          anchored(text("_unskippableTF", 0, 0, 600, 36, 26, CREAM, "movie_unskippable"), place)}));
}

// A panel low on the stage, so the item being previewed stays in sight: three variant buttons
// over their frames and OK under them.
Value decorChoice() {
    constexpr double W = 600, H = 262, TILE = 140, GAP = 40;
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    for (int i = 1; i <= 3; ++i) {
        // Centres the row: (600 - 420 - 80) / 2 = 50, then steps of 180, giving x 50, 230 and 410.
        // The last tile ends at 550, leaving 50 on the right too.
        const double x = (W - 3 * TILE - 2 * GAP) / 2 + (i - 1) * (TILE + GAP);
        const std::string n = std::to_string(i);
        list.push(button("containerButton", "_decor" + n, x, 24,
                         children({image("frame" + n, "buy_turns_item_bg", 0, 0, TILE, TILE), element("sprite", "_decorImgContainer" + n, params({{"x", 10}, {"y", 8}}))})));
    }
    list.push(button("containerButton", "_okButton", (W - 220) / 2, 180,
                     children({image("okFace", "button_green", 0, 0, 220, 64), text("okLabel", 0, 0, 220, 64, 30, "#FFFFFF", "button_ok")})));
    Value panel = element("sprite", "_window", params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"bottom", 12}})}}), std::move(list));
    return root("component_decor_choice", children({panel}));
}

} // namespace

std::optional<Value> cinemaLayout(const std::string& resourceName) {
    // The match is exact, and each name is repeated as the root key in its builder; change both
    // together.
    if (resourceName == "component_cinema") return cinema();
    if (resourceName == "component_animation_movie") return movie();
    if (resourceName == "component_decor_choice") return decorChoice();
    return std::nullopt;
}

} // namespace wsp::layouts
