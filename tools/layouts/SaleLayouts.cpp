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

} // namespace

std::optional<Value> saleLayout(const std::string& resourceName) {
    const std::string prefix = PREFIX;
    if (resourceName.rfind(prefix, 0) == 0 && resourceName.size() > prefix.size()) {
        return saleButton(resourceName.substr(prefix.size()));
    }
    return std::nullopt;
}

} // namespace wsp::layouts
