#include "ThematicSaleLayouts.h"

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* WHITE = "#FFFFFF";
constexpr const char* DARK = "#5A2A10";
constexpr const char* PREFIX = "component_sales_type_thematic_";
// Three products of 220 side by side with 14 between them fit the 720 of the window.
// The panel stands 40 below the middle: on a landscape stage 650 high its ribbon clears the
// HUD's row and its cash counter.
// The three products stand side by side on the panel's light page (it spans all but 35 of each
// side).
constexpr double W = 720, H = 500, PRODUCT_W = 206, PRODUCT_H = 330, GAP = 6, TILE = 52, BELOW_HUD = 40;

Value plainText(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
                const std::string& localizeKey = {}) {
    Value e = text(name, x, y, w, h, size, color, localizeKey);
    e.objectRef()["params"].set("wordWrap", false);
    return e;
}

Value thematicWindow(const std::string& key, const std::string& theme) {
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    const double ribbonW = 420;
    list.push(element("sprite", "ribbon", params({{"x", (W - ribbonW) / 2}, {"y", -34}}),
                      children({image("ribbonFace", "window_header", 0, 0, ribbonW, 86),
                                plainText("titleTf", 40, 8, ribbonW - 80, 52, 30, WHITE, "sale_thematic_" + theme + "_title")})));
    list.push(element("sprite", "timer", params({{"x", (W - 220) / 2}, {"y", 56}}),
                      children({image("timerBg", "hud_counter_bg", 0, 0, 220, 40), plainText("_tfTimer", 10, 2, 200, 36, 24, WHITE)})));
    Value products = element("layoutGroup", "_controlsContainer",
                             params({{"x", (W - 3 * PRODUCT_W - 2 * GAP) / 2}, {"y", 100}, {"width", 3 * PRODUCT_W + 2 * GAP},
                                     {"height", PRODUCT_H}}));
    products.set("layout", Value::object({{"type", "horizontal"}, {"gap", GAP}, {"horizontalAlign", "center"}}));
    list.push(std::move(products));
    // Inside the panel's light middle, which ends 30 above the panel's bottom.
    list.push(plainText("description", 40, 434, W - 80, 30, 18, DARK, "sale_thematic_description"));
    list.push(button("button", "_close", W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    return window(key, W, H, std::move(list), BELOW_HUD);
}

// The picture stands on its centre at (103, 104); the bought look lays the shade over all of it
// and the mark where the button was.
Value productControl() {
    Value list = Value::array();
    list.push(image("_background", "window_small_bg", 0, 0, PRODUCT_W, PRODUCT_H));
    list.push(element("sprite", "_imageContainer", params({{"x", PRODUCT_W / 2}, {"y", 104}})));
    Value badge = element("sprite", "badge", params({{"x", PRODUCT_W - 78}, {"y", -10}}),
                          children({image("badgeFace", "button_red", 0, 0, 84, 44), plainText("_tfSale", 4, 2, 76, 40, 24, WHITE)}));
    list.push(std::move(badge));
    list.push(element("sprite", "cash", params({{"x", 30}, {"y", 176}}),
                      children({image("cashSign", "diamond", 0, 0, 40, 40), plainText("_tfCount", 44, 0, 116, 40, 28, DARK)})));
    Value rewards = element("layoutGroup", "_rewardsContainer", params({{"x", 10}, {"y", 220}, {"width", PRODUCT_W - 20}, {"height", TILE + 6}}));
    rewards.set("layout", Value::object({{"type", "horizontal"}, {"gap", 6}, {"horizontalAlign", "center"}}));
    list.push(std::move(rewards));
    Value shadow = image("_shadow", "black_square", 6, 6, PRODUCT_W - 12, PRODUCT_H - 12);
    shadow.objectRef()["params"].set("alpha", 0.45);
    list.push(std::move(shadow));
    list.push(button("containerButton", "_buyButton", (PRODUCT_W - 170) / 2, 268,
                     children({image("buyFace", "button_green", 0, 0, 170, 56), plainText("priceTf", 0, 6, 170, 44, 26, WHITE)})));
    list.push(element("layoutGroup", "_alreadyBuyButton", params({{"x", (PRODUCT_W - 170) / 2}, {"y", 268}, {"width", 170}, {"height", 56}}),
                      children({image("boughtFace", "button_blue", 0, 0, 170, 56), image("boughtCheck", "icon_check", 10, 8, 40, 40),
                                plainText("boughtTf", 50, 6, 114, 44, 24, WHITE, "sale_thematic_bought")})));
    Value root = element("sprite", "control_sale_thematic_product", Value::object(), std::move(list));
    return document(std::move(root));
}

// One icon per reward kind, all in the same place; the window shows the one its reward names.
Value rewardTile() {
    Value icons = Value::array();
    for (int i = 1; i <= 5; ++i) {
        icons.push(image("_booster_" + std::to_string(i), "booster_" + std::to_string(i), 8, 2, 36, 36));
    }
    for (int i = 1; i <= 3; ++i) {
        icons.push(image("_sale_autumn_start_booster_" + std::to_string(i), "start_booster_" + std::to_string(i), 8, 2, 36, 36));
    }
    icons.push(image("_unlim", "icon_heart_unlim", 8, 2, 36, 36));
    Value list = Value::array();
    list.push(image("_background", "reward_bg", 0, 0, TILE, TILE));
    list.push(element("sprite", "_layout", Value::object(), std::move(icons)));
    // The count under the icon, inside the tile.
    list.push(plainText("_tfCount", 0, TILE - 17, TILE, 16, 16, DARK));
    return document(element("sprite", "control_sale_reward", Value::object(), std::move(list)));
}

constexpr const char* PUZZLE_PREFIX = "component_sales_type_puzzle_";
// Four pieces of 140 by 240 side by side make the 560 by 240 picture.
constexpr double PIECES = 4, PIECE_W = 140, PIECE_H = 240, PUZZLE_W = 620, PUZZLE_H = 500;

Value puzzleWindow(const std::string& key, const std::string& theme) {
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, PUZZLE_W, PUZZLE_H));
    const double ribbonW = 420;
    list.push(element("sprite", "ribbon", params({{"x", (PUZZLE_W - ribbonW) / 2}, {"y", -34}}),
                      children({image("ribbonFace", "window_header", 0, 0, ribbonW, 86),
                                plainText("titleTf", 40, 8, ribbonW - 80, 52, 30, WHITE, "sale_puzzle_" + theme + "_title")})));
    list.push(element("sprite", "timer", params({{"x", (PUZZLE_W - 220) / 2}, {"y", 62}}),
                      children({image("timerBg", "hud_counter_bg", 0, 0, 220, 40), plainText("_tfTimer", 10, 2, 200, 36, 24, WHITE)})));
    Value pieces = element("layoutGroup", "_controlsContainer",
                           params({{"x", (PUZZLE_W - PIECES * PIECE_W) / 2}, {"y", 120}, {"width", PIECES * PIECE_W}, {"height", PIECE_H}}));
    pieces.set("layout", Value::object({{"type", "horizontal"}, {"gap", 0}}));
    list.push(std::move(pieces));
    // The finishing animation stands on the picture's centre.
    list.push(element("sprite", "_animationContainer", params({{"x", PUZZLE_W / 2}, {"y", 120 + PIECE_H / 2}})));
    list.push(plainText("_description", 40, 380, PUZZLE_W - 80, 36, 20, DARK, "sale_puzzle_description"));
    list.push(button("button", "_close", PUZZLE_W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    // Below the middle: on a landscape stage 650 high the ribbon clears the HUD's cash counter.
    return window(key, PUZZLE_W, PUZZLE_H, std::move(list), 21);
}

// The parts every card shares: the piece's place, the taken piece, the offer over it and the
// discount badge. `offer` holds what the kind shows besides.
Value puzzleCard(const std::string& name, Value offer, bool animated) {
    Value parts = Value::array();
    parts.push(image("card", "window_small_bg", 2, 2, PIECE_W - 4, PIECE_H - 4));
    // Over the card but under the texts: the gift's glow must not cover the badge or the count.
    if (animated) parts.push(element("sprite", "_animationContainer", params({{"x", PIECE_W / 2}, {"y", 58}})));
    for (Value& part : offer.arrayRef()) parts.push(std::move(part));
    parts.push(element("sprite", "badge", params({{"x", PIECE_W - 74}, {"y", -6}}),
                       children({image("badgeFace", "button_red", 0, 0, 80, 40), plainText("_tfSale", 4, 2, 72, 36, 20, WHITE)})));
    Value list = Value::array();
    list.push(element("quad", "_background", params({{"width", PIECE_W}, {"height", PIECE_H}, {"alpha", 0}})));
    list.push(element("sprite", "_imageBackgroundContainer"));
    list.push(element("sprite", "_productContainer", Value::object(), std::move(parts)));
    return document(element("sprite", name, Value::object(), std::move(list)));
}

Value rewardsRow(double y) {
    Value rewards = element("layoutGroup", "_rewardsContainer", params({{"x", 6}, {"y", y}, {"width", PIECE_W - 12}, {"height", TILE}}));
    rewards.set("layout", Value::object({{"type", "horizontal"}, {"gap", 4}, {"horizontalAlign", "center"}}));
    return rewards;
}

// The free and the real-money piece: the picture (the free gift's animation, the real pack's
// picture), the crystals it brings, the real piece's reward tiles and the tap part.
Value puzzleControl() {
    Value offer = Value::array();
    offer.push(element("sprite", "_imageContainer", params({{"x", PIECE_W / 2}, {"y", 58}})));
    offer.push(element("sprite", "cash", params({{"x", 18}, {"y", 98}}),
                       children({image("cashSign", "diamond", 0, 0, 32, 32), plainText("_tfCount", 36, 0, 80, 32, 24, DARK)})));
    offer.push(rewardsRow(130));
    offer.push(button("containerButton", "_buyButton", 10, 188,
                      children({image("buyFace", "button_green", 0, 0, PIECE_W - 20, 46), plainText("_priceTF", 0, 4, PIECE_W - 20, 38, 22, WHITE)})));
    return puzzleCard("control_sale_puzzle_product", std::move(offer), true);
}

// The piece for crystals: a gift as on the other pieces (it gives boosters and lives, so no
// crystals on it), its reward tiles and the crystal price on the button.
Value puzzleCashControl() {
    Value offer = Value::array();
    offer.push(image("gift", "valentin_gift", (PIECE_W - 96) / 2, 14, 96, 96));
    offer.push(rewardsRow(120));
    offer.push(button("containerButton", "_buyButton", 10, 188,
                      children({image("buyFace", "button_green", 0, 0, PIECE_W - 20, 46), image("priceSign", "diamond", 12, 7, 32, 32),
                                plainText("_priceTF", 44, 4, PIECE_W - 66, 38, 22, WHITE)})));
    return puzzleCard("control_sale_puzzle_cash_product", std::move(offer), false);
}

} // namespace

std::optional<Value> thematicSaleLayout(const std::string& resourceName) {
    const std::string prefix = PREFIX;
    if (resourceName.rfind(prefix, 0) == 0 && resourceName.size() > prefix.size()) {
        return thematicWindow(resourceName, resourceName.substr(prefix.size()));
    }
    const std::string puzzle = PUZZLE_PREFIX;
    if (resourceName.rfind(puzzle, 0) == 0 && resourceName.size() > puzzle.size()) {
        return puzzleWindow(resourceName, resourceName.substr(puzzle.size()));
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, Value>> thematicSaleShareLayouts() {
    return {{"control_sale_thematic_product", productControl()},
            {"control_sale_reward", rewardTile()},
            {"control_sale_puzzle_product", puzzleControl()},
            {"control_sale_puzzle_cash_product", puzzleCashControl()}};
}

} // namespace wsp::layouts
