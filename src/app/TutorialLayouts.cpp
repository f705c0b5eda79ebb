/*
 * Returns one of two layouts, written as JSON text and parsed again at each call, or nothing for
 * another name.
 */
#include "app/TutorialLayouts.h"

namespace wsp {

std::optional<Value> TutorialLayouts::make(const std::string& name) {
    if (name == COMPONENT) {
        return Value::parseJson(R"({"version": 1, "layout": {"type": "sprite", "name": "component_tutorial",
            "children": [{"type": "layoutGroup", "name": "_layout"}]}})");
    }
    if (name == TEXT_VIEW) {
        // The font name is spliced between two raw strings without escaping, so FONT must hold no
        // quote or backslash. With the side paddings, the text column takes 28 + 440 + 28 = 496
        // across.
        return Value::parseJson(R"({"version": 1, "layout": {"type": "sprite", "name": "control_tutorial_text_view",
            "children": [
              {"type": "image", "name": "_background", "params": {"texture": "tip_panel"}},
              {"type": "layoutGroup", "name": "_layoutGroupTextView",
               "layout": {"type": "vertical", "paddingTop": 20, "paddingBottom": 22, "paddingLeft": 28, "paddingRight": 28},
               "children": [
                 {"type": "text", "name": "_value", "params": {"width": 440, "height": 30, "font": ")" +
                                std::string(FONT) + R"(", "size": 24, "color": "#FFF6E6", "hAlign": "center",
                  "autoSize": "vertical", "wordWrap": true}}]}]}})");
    }
    return std::nullopt;
}

} // namespace wsp
