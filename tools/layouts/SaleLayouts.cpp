#include "SaleLayouts.h"

#include <string>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* WHITE = "#FFFFFF";
constexpr const char* PREFIX = "component_sale_button_type_";
constexpr double EDGE = 12, FIRST_TOP = 96, STEP = 124, FACE = 96;

// The icon group: the real-money button's icons by name (one visible: the pack's sale pictures
// "real_offer_N" and "real_lucky" name "real_offer" and "real"), the others' one drawing.
Value icons(const std::string& type) {
    if (type == "real") {
        Value offer = image("buttons/real_offer", "gift_box", 0, 0, FACE, FACE);
        Value lucky = image("buttons/real", "icon_coin", 8, 8, FACE - 16, FACE - 16);
        lucky.objectRef()["params"].set("visible", false);
        return element("sprite", "_imagePlaceHolder", Value::object(), children({offer, lucky}));
    }
    if (type == "virtual") {
        return element("sprite", "_imagePlaceHolder", Value::object(),
                       children({image("", "diamond", 12, 10, FACE - 24, FACE - 24)}));
    }
    return image("icon", type.rfind("puzzle_", 0) == 0 ? "icon_star" : "gift_box", 0, 0, FACE, FACE);
}

// Each family keeps its own place, so the buttons of running sales never cover each other: the
// real and cash sales in the first column, the thematic and puzzle ones beside them (a third row
// would reach the wheel's button on a landscape stage).
struct Place {
    double column, row;
};
Place placeOf(const std::string& type) {
    if (type == "real") return {0, 0};
    if (type == "virtual") return {0, 1};
    if (type.rfind("thematic_", 0) == 0) return {1, 0};
    return {1, 1};
}

Value saleButton(const std::string& type) {
    Value timer = text("_timerTf", -4, FACE - 20, FACE + 8, 34, 22, WHITE);
    timer.objectRef()["params"].set("wordWrap", false);
    // The plate under the icon takes the touches over the whole face.
    Value look = children({image("plate", "window_small_bg", -4, -4, FACE + 8, FACE + 8), icons(type), image("timerBg", "hud_counter_bg", -4, FACE - 22, FACE + 8, 38), timer});
    Value holder = button("containerButton", "saleButton", 0, 0, std::move(look));
    const Place place = placeOf(type);
    holder.objectRef()["params"].set("layoutData",
                                     Value::object({{"left", EDGE + 8 + STEP * place.column}, {"top", FIRST_TOP + STEP * place.row}}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({std::move(holder)}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", PREFIX + type, Value::object(), children({layout})));
}

// The cash sale window: the sale's picture (up to 300 x 200, loaded by the window) above the
// description, the countdown on its plate, and the green buy button with the cash price. Low
// enough on a landscape stage for the ribbon to clear the HUD's row.
Value virtualWindow() {
    constexpr double W = 540, H = 536;
    constexpr const char* DARK = "#5A2A10";
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    Value title = text("titleTf", 40, 8, 320, 52, 30, WHITE, "virtual_sale_title");
    title.objectRef()["params"].set("wordWrap", false);
    list.push(element("sprite", "ribbon", params({{"x", (W - 400) / 2}, {"y", -34}}),
                      children({image("ribbonFace", "window_header", 0, 0, 400, 86), title})));
    list.push(element("layoutGroup", "_imagePlaceholder", params({{"x", (W - 300) / 2}, {"y", 56}, {"width", 300}, {"height", 200}})));
    Value description = text("_descriptionTF", 40, 262, W - 80, 80, 26, DARK, "virtual_sale_text");
    description.objectRef()["params"].set("wordWrap", true);
    list.push(description);
    list.push(image("timerBg", "hud_counter_bg", (W - 220) / 2, 348, 220, 46));
    Value timer = text("_timerTf", (W - 220) / 2 + 10, 350, 200, 42, 28, WHITE);
    timer.objectRef()["params"].set("wordWrap", false);
    list.push(timer);
    Value price = text("_priceTF", 96, 12, 124, 56, 36, WHITE);
    price.objectRef()["params"].set("wordWrap", false);
    list.push(button("containerButton", "_virtualBuyButton", (W - 240) / 2, 404,
                     children({image("buyFace", "button_green", 0, 0, 240, 86), image("cashSign", "diamond", 32, 19, 48, 48), price})));
    list.push(button("button", "_closeButton", W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    return window("component_sales_type_virtual", W, H, std::move(list), 36);
}

// The real-money sale window: the sale's picture (up to 280 x 160) with the discount on a star
// over its corner, the pack's cash, the reward slots the sale's control layout makes, the
// countdown beside the struck-out old price, and the buy button with the store price.
Value realWindow() {
    constexpr double W = 560, H = 530;
    constexpr const char* DARK = "#5A2A10";
    Value list = Value::array();
    list.push(image("bg", "window_bg", 0, 0, W, H));
    Value title = text("titleTf", 40, 8, 320, 52, 30, WHITE, "real_sale_title");
    title.objectRef()["params"].set("wordWrap", false);
    list.push(element("sprite", "ribbon", params({{"x", (W - 400) / 2}, {"y", -34}}),
                      children({image("ribbonFace", "window_header", 0, 0, 400, 86), title})));
    list.push(element("layoutGroup", "_imagePlaceholder", params({{"x", (W - 280) / 2}, {"y", 54}, {"width", 280}, {"height", 160}})));
    Value discount = text("_saleTf", 14, 40, 80, 40, 30, "#B01A1A");
    discount.objectRef()["params"].set("wordWrap", false);
    list.push(element("sprite", "badge", params({{"x", 34}, {"y", 36}}),
                      children({image("badgeFace", "icon_star", 0, 0, 108, 108), discount})));
    list.push(image("cashSign", "diamond", W / 2 - 96, 218, 40, 40));
    Value cash = text("_cashCountTf", W / 2 - 50, 216, 160, 44, 34, DARK);
    cash.objectRef()["params"].set("wordWrap", false);
    cash.objectRef()["params"].set("hAlign", "left");
    list.push(cash);
    list.push(element("layoutGroup", "_offerPlace", params({{"x", (W - 440) / 2}, {"y", 262}, {"width", 440}, {"height", 124}})));
    list.push(image("timerBg", "hud_counter_bg", 60, 392, 200, 42));
    Value timer = text("_timerTf", 68, 393, 184, 40, 26, WHITE);
    timer.objectRef()["params"].set("wordWrap", false);
    list.push(timer);
    Value old = text("_oldPrice", W - 260, 392, 200, 42, 28, "#8A6A5A");
    old.objectRef()["params"].set("wordWrap", false);
    list.push(old);
    // The old price is struck through; the window hides the line with it.
    list.push(element("quad", "oldPriceStrike", params({{"x", W - 230}, {"y", 412}, {"width", 140}, {"height", 3}, {"color", "#B01A1A"}})));
    Value price = text("_newPrice", 16, 14, 248, 56, 34, WHITE);
    price.objectRef()["params"].set("wordWrap", false);
    list.push(button("containerButton", "_buyButton", (W - 280) / 2, 440,
                     children({image("buyFace", "button_green", 0, 0, 280, 86), price})));
    list.push(button("button", "_closeButton", W - 52, -12, children({image("closeFace", "button_close", 0, 0, 64, 64)})));
    return window("component_sales_type_real", W, H, std::move(list), 36);
}

} // namespace

// Five slots of 80 x 100, each a plate with the reward's picture, its count and a lock that the
// control hides, and the unlimited-lives line below them.
Value saleControlLayout(const std::string& name) {
    constexpr double SLOT = 80, GAP = 10;
    Value list = Value::array();
    for (int i = 0; i < 5; ++i) {
        Value count = text("_count", 0, 66, SLOT, 30, 24, WHITE);
        count.objectRef()["params"].set("wordWrap", false);
        Value lock = image("_locked_booster", "icon_lock", 20, 14, 40, 40);
        list.push(element("sprite", "_booster" + std::to_string(i + 1), params({{"x", i * (SLOT + GAP)}, {"y", 0}}),
                          children({image("plate", "window_small_bg", 0, 0, SLOT, SLOT + 16),
                                    element("layoutGroup", "_boosterImagePlace", params({{"x", 10}, {"y", 6}, {"width", 60}, {"height", 60}})),
                                    image("countBg", "hud_counter_bg", 8, 68, SLOT - 16, 26), count, lock})));
    }
    Value life = text("_lifeTime", 0, 98, 5 * SLOT + 4 * GAP, 26, 22, "#5A2A10");
    life.objectRef()["params"].set("wordWrap", false);
    list.push(life);
    return document(element("sprite", name, Value::object(), std::move(list)));
}

std::optional<Value> saleLayout(const std::string& resourceName) {
    if (resourceName == "component_sales_type_virtual") return virtualWindow();
    if (resourceName == "component_sales_type_real") return realWindow();
    const std::string prefix = PREFIX;
    if (resourceName.rfind(prefix, 0) == 0 && resourceName.size() > prefix.size()) {
        return saleButton(resourceName.substr(prefix.size()));
    }
    return std::nullopt;
}

} // namespace wsp::layouts
