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

// Each kind keeps its own row, so the buttons of two running sales never cover each other.
double rowOf(const std::string& type) {
    if (type == "real") return 0;
    if (type == "virtual") return 1;
    return 2;
}

Value saleButton(const std::string& type) {
    Value timer = text("_timerTf", -4, FACE - 20, FACE + 8, 34, 22, WHITE);
    timer.objectRef()["params"].set("wordWrap", false);
    // The plate under the icon takes the touches over the whole face.
    Value look = children({image("plate", "window_small_bg", -4, -4, FACE + 8, FACE + 8), icons(type), image("timerBg", "hud_counter_bg", -4, FACE - 22, FACE + 8, 38), timer});
    Value holder = button("containerButton", "saleButton", 0, 0, std::move(look));
    holder.objectRef()["params"].set("layoutData", Value::object({{"left", EDGE + 8}, {"top", FIRST_TOP + STEP * rowOf(type)}}));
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

} // namespace

std::optional<Value> saleLayout(const std::string& resourceName) {
    if (resourceName == "component_sales_type_virtual") return virtualWindow();
    const std::string prefix = PREFIX;
    if (resourceName.rfind(prefix, 0) == 0 && resourceName.size() > prefix.size()) {
        return saleButton(resourceName.substr(prefix.size()));
    }
    return std::nullopt;
}

} // namespace wsp::layouts
