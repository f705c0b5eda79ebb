#include "HudLayouts.h"

#include <functional>
#include <map>
#include <string>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

// The goal kinds the shipped levels use: colour goals by chip colour, the rest by goal type.
const char* const COLOURS[] = {"red", "green", "blue", "yellow", "purple", "orange"};
constexpr int FIRST_TYPE = 2, LAST_TYPE = 22;
// The gui picture of each further goal type, from 2 on: what the goal asks the player to clear,
// collect or wake.
// Goal 2 counts the flowers hidden in grass, 3 candy gems, 5 rune cells, 12 treasure chips, 13
// watered cells; 16 is the light frog and 20 the heavy one.
const char* const GOAL_PICTURES[] = {
    "goal_grass",   "goal_candy",       "goal_dragon",      "goal_rune",    "goal_snake",   "goal_chocolate",
    "goal_nut",     "goal_bomb",        "goal_wall",        "goal_glass",   "goal_treasure", "goal_water",
    "goal_cultivation", "goal_cultivation", "goal_frog",    "goal_bouquet", "goal_2stages", "goal_box",
    "goal_frog_heavy", "goal_fluff",    "goal_wall",
};
static_assert(sizeof(GOAL_PICTURES) / sizeof(GOAL_PICTURES[0]) == LAST_TYPE - FIRST_TYPE + 1);

// A goal picture scaled (not stretched) to the size: the splash flies a card's picture onto the
// tile's by taking the tile picture's scale, so both must be the same texture at their own scale.
// Native sizes: the gem goals are drawn at 72 pixels, the rune at 70, every other goal at 80.
Value goalPicture(const std::string& name, const std::string& texture, double x, double y, double size, double native) {
    Value picture = image(name, texture, x, y);
    picture.objectRef()["params"].set("scale", size / native);
    return picture;
}

// Every goal picture a tile or a card can show, named "_target_" + kind, at one place.
void addGoalPictures(Value& list, double x, double y, double size) {
    for (int c = 1; c <= 6; ++c) {
        list.push(goalPicture("_target_1_" + std::to_string(c), std::string("goal_") + COLOURS[c - 1], x, y, size, 72));
    }
    for (int t = FIRST_TYPE; t <= LAST_TYPE; ++t) {
        const std::string texture = GOAL_PICTURES[t - FIRST_TYPE];
        list.push(goalPicture("_target_" + std::to_string(t), texture, x, y, size, texture == "goal_rune" ? 70 : 80));
    }
}

Value goalTile() {
    Value list = Value::array();
    Value background = element("layoutGroup", "_background", params({{"width", 78}, {"height", 92}}));
    list.push(background);
    addGoalPictures(list, 11, 4, 56);
    list.push(element("layoutGroup", "_container", params({{"x", 11}, {"y", 4}})));
    list.push(text("_counetTF", 0, 60, 78, 30, 26, "#FFFFFF", {}, "0"));
    list.push(image("_tick", "icon_check", 44, 54, 32, 32));
    list.push(image("_separator", "hud_separator", 80, 12, 4, 68));
    return document(element("sprite", "control_game_goals", Value::object(), std::move(list)));
}

Value goalsPanel(bool vertical) {
    // Landscape: a block at the top left; portrait: a strip across the top.
    const double x = vertical ? 12 : 8, y = 8;
    const double goalsWidth = vertical ? 480 : 360;
    Value moves = element("sprite", "moves", params({{"x", 0}, {"y", 0}}),
                          children({image("movesBg", "hud_moves_bg", 0, 0, 104, 104),
                                    text("movesTitle", 8, 12, 88, 22, 18, "#FFF2D0", "hud_moves"),
                                    text("_moviesValue", 8, 34, 88, 50, 44, "#FFFFFF", {}, "0")}));
    Value info = element("sprite", "_infoHolder", Value::object(),
                         children({button("button", "_infoButton", 0, 0, children({image("infoFace", "button_info", 0, 0, 52, 52)}))}));
    Value goals = element("layoutGroup", "_goalsContainer", Value::object());
    goals.set("layout", Value::object({{"type", "horizontal"}, {"gap", 2}, {"verticalAlign", "middle"}}));
    Value row = element("layoutGroup", "row", params({{"x", 120}, {"y", 6}}), children({goals, info}));
    row.set("layout", Value::object({{"type", "horizontal"}, {"gap", 6}, {"verticalAlign", "middle"}}));
    Value panel = element("sprite", "panel", params({{"x", x}, {"y", y}}),
                          children({image("goalsBg", "panel_goals", 100, 0, goalsWidth, 104), moves, row}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({panel}));
    return document(element("sprite", vertical ? "component_game_goals_vertical" : "component_game_goals_horizontal",
                            Value::object(), children({layout})));
}

Value splashCard() {
    Value list = Value::array();
    list.push(element("sprite", "_blinkAnimation", params({{"x", 110}, {"y", 80}})));
    addGoalPictures(list, 60, 30, 100);
    list.push(image("_background", "splash_card_bg", 0, 0, 220, 250));
    list.push(text("_counetTF", 10, 150, 200, 90, 24, "#5A2A10", {}, ""));
    // The card's frame under everything else.
    const Value& all = list;
    Value reordered = Value::array();
    reordered.push(all[all.size() - 2]);
    for (std::size_t i = 0; i + 2 < all.size(); ++i) reordered.push(all[i]);
    reordered.push(all[all.size() - 1]);
    return document(element("sprite", "control_splash_start_goals", Value::object(), std::move(reordered)));
}

Value splash() {
    Value goals = element("layoutGroup", "_goalsContainer", params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"verticalCenter", 0}})}}));
    goals.set("layout", Value::object({{"type", "horizontal"}, {"gap", 24}, {"verticalAlign", "middle"}}));
    Value title = text("title", 0, 0, 500, 60, 44, "#FFF2D0", "splash_start_title");
    title.objectRef()["params"].set("layoutData", Value::object({{"horizontalCenter", 0}, {"verticalCenter", -175}}));
    Value titleHolder = title;
    // Sized to the stage by the viewer, so its anchors centre the cards without scaling them.
    Value root = element("layoutGroup", "_rootContainer", params({{"includeInLayout", false}}), children({titleHolder, goals}));
    root.set("layout", Value::object({{"type", "anchor"}}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({root}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", "component_splash_start", Value::object(), children({layout})));
}

Value boosterButton() {
    Value icons = Value::array();
    for (int k = 1; k <= 5; ++k) icons.push(image("_booster" + std::to_string(k), "booster_" + std::to_string(k), 12, 12, 70, 70));
    Value iconContainer = element("layoutGroup", "_iconContainer", Value::object(), std::move(icons));
    Value list = Value::array();
    list.push(image("_background", "hud_booster_slot", 0, 0, 94, 118));
    list.push(iconContainer);
    // The tap areas are clear quads: touches find only drawn objects.
    auto area = [] { return children({element("quad", "area", params({{"width", 94}, {"height", 118}, {"alpha", 0}}))}); };
    list.push(element("containerButton", "_containerButton", params({{"width", 94}, {"height", 118}}), area()));
    list.push(element("containerButton", "_alphaContainerButton", params({{"width", 94}, {"height", 118}, {"visible", false}}), area()));
    list.push(image("_leafOrange", "leaf_orange", 52, 80, 44, 36));
    list.push(image("_leafGreen", "leaf_green", 52, 80, 44, 36));
    list.push(text("_value", 54, 82, 40, 30, 22, "#FFFFFF", {}, "0"));
    list.push(image("_lock", "icon_lock", 54, 78, 38, 38));
    list.push(image("_locker_1", "locker_chain", 6, 40, 82, 14));
    list.push(image("_locker_2", "locker_chain", 6, 64, 82, 14));
    Value hint = element("layoutGroup", "_hintContainer", params({{"x", -40}, {"y", -92}, {"visible", false}}),
                         children({image("hintBg", "hint_bubble", 0, 0, 174, 90),
                                   text("_hintText", 10, 8, 154, 62, 18, "#5A2A10", {}, "")}));
    list.push(hint);
    return document(element("sprite", "control_game_booster", Value::object(), std::move(list)));
}

Value boosterBar() {
    Value parts = Value::array();
    parts.push(image("barBg", "hud_booster_bar", -14, -10, 522, 138));
    for (int k = 1; k <= 5; ++k) {
        parts.push(element("sprite", "_booster" + std::to_string(k), params({{"x", (k - 1) * 100.0}, {"y", 0}})));
    }
    Value bar = element("layoutGroup", "_boostersContainer",
                        params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"bottom", 14}})}}), std::move(parts));
    Value tutorial = element("layoutGroup", "_tutorialContainer",
                             params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"bottom", 170}})}}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({bar, tutorial}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", "component_game_boosters", Value::object(), children({layout})));
}

Value boosterTutorial() {
    return document(element("sprite", "control_game_booster_tutorial", Value::object(),
                            children({image("cardBg", "tip_panel", -260, 0, 520, 120),
                                      text("_headerTf", -240, 8, 480, 40, 28, "#FFE28A"),
                                      text("_infoTf", -240, 50, 480, 62, 20, "#FFFFFF")})));
}

Value exitAlert() {
    return window("component_end_level_message", 420, 300,
                  children({image("bg", "window_small_bg", 0, 0, 420, 300),
                            text("question", 40, 70, 340, 90, 26, "#5A2A10", "exit_level_question"),
                            button("containerButton", "_quitButton", 30, 180,
                                   children({image("quitFace", "button_red", 0, 0, 170, 64),
                                             text("quitCaption", 10, 8, 150, 44, 24, "#FFFFFF", "exit_level_quit")})),
                            button("containerButton", "_cancelButton", 220, 180,
                                   children({image("cancelFace", "button_green", 0, 0, 170, 64),
                                             text("cancelCaption", 10, 8, 150, 44, 24, "#FFFFFF", "exit_level_cancel")}))}));
}

// The hints window is drawn at 90% on the room between the HUD's top row (its 12 + 64 rows and a
// few more: the cash counter stands there over the map) and the booster bar (its 138 rows and the
// 14 below them), so it covers neither in either orientation.
constexpr double HINTS_CENTRE = (80 - (138 + 14)) / 2.0;

Value hintsWindow() {
    Value bonus = element("layoutGroup", "_bonusField", params({{"x", 310}, {"y", 190}}));
    return window("component_hint", 620, 440,
                  children({image("bg", "window_bg", 0, 0, 620, 440),
                            text("caption", 110, 10, 400, 50, 30, "#FFFFFF", "hints_window_title"),
                            bonus,
                            text("_headerTf", 60, 270, 500, 44, 30, "#8A3A10"),
                            text("_infoTf", 60, 314, 500, 90, 22, "#5A2A10"),
                            button("button", "_closeButton", 540, 10, children({image("closeFace", "button_close", 0, 0, 64, 64)})),
                            button("containerButton", "_prevBtn", 40, 160, children({image("prevFace", "button_prev", 0, 0, 64, 64)})),
                            button("containerButton", "_nextBtn", 516, 160, children({image("nextFace", "button_next", 0, 0, 64, 64)}))}),
                  HINTS_CENTRE, 0.9);
}

// The game screen: the board container between the HUD's strips (goals panel above, booster bar
// below, its 152 rows and a few more so the board's frame stays clear of it), where the viewer
// fits the board.
Value gameScreen() {
    Value board = element("layoutGroup", "_gameContainer",
                          params({{"layoutData", Value::object({{"left", 8}, {"right", 8}, {"top", 120}, {"bottom", 158}})}}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({board}));
    return document(element("sprite", "component_game", Value::object(), children({layout})));
}

// The pre-level window's start-booster tile: the booster's picture over its slot, the count on a
// leaf in the lower right corner (where the check mark and the lock also stand), the tap area over
// all of it, and the lock hint bubble above the tile.
Value startBoosterTile() {
    Value list = Value::array();
    list.push(image("_background", "start_booster_slot", 0, 0, 110, 130));
    for (int k = 1; k <= 3; ++k) list.push(image("_booster" + std::to_string(k), "start_booster_" + std::to_string(k), 11, 8, 88, 88));
    list.push(image("_leafOrange", "leaf_orange", 60, 90, 48, 40));
    list.push(image("_leafGreen", "leaf_green", 60, 90, 48, 40));
    list.push(text("_valueText", 64, 95, 40, 30, 24, "#FFFFFF", {}, "0"));
    list.push(image("_checkImage", "icon_check", 66, 90, 38, 38));
    list.push(image("_lock", "icon_lock", 64, 86, 42, 42));
    list.push(element("containerButton", "_button", params({{"width", 110}, {"height", 130}}),
                      children({element("quad", "area", params({{"width", 110}, {"height", 130}, {"alpha", 0}}))})));
    Value hint = element("layoutGroup", "_hintContainer", params({{"x", -32}, {"y", -92}, {"visible", false}}),
                         children({image("hintBg", "hint_bubble", 0, 0, 174, 90),
                                   text("_hintText", 10, 8, 154, 62, 18, "#5A2A10", {}, "")}));
    list.push(hint);
    return document(element("sprite", "control_start_booster", Value::object(), std::move(list)));
}

} // namespace

std::optional<Value> hudLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> makers = {
        {"control_game_goals", goalTile},
        {"component_game_goals_horizontal", [] { return goalsPanel(false); }},
        {"component_game_goals_vertical", [] { return goalsPanel(true); }},
        {"control_splash_start_goals", splashCard},
        {"component_splash_start", splash},
        {"control_game_booster", boosterButton},
        {"component_game_boosters", boosterBar},
        {"control_game_booster_tutorial", boosterTutorial},
        {"component_end_level_message", exitAlert},
        {"component_hint", hintsWindow},
        {"component_game", gameScreen},
        {"control_start_booster", startBoosterTile},
    };
    const auto found = makers.find(resourceName);
    if (found == makers.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
