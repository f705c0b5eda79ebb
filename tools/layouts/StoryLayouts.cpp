#include "StoryLayouts.h"

#include <functional>
#include <map>

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* INK = "#3A2160";
constexpr const char* BROWN = "#5A3414";
constexpr const char* WHITE = "#FFFFFF";

Value with(Value e, std::initializer_list<ValueObject::Entry> extra) {
    for (const auto& [key, value] : extra) e.objectRef()["params"].set(key, value);
    return e;
}

Value group(const std::string& name, double x, double y, double w, double h, Value content = Value()) {
    return element("layoutGroup", name, params({{"x", x}, {"y", y}, {"width", w}, {"height", h}}), std::move(content));
}

// The bubble is 600 wide, so the one layout fits a portrait stage too. The characters stand on
// its top corners (the name tag straddles the top edge beside the speaker); the text is typed
// left-aligned from the top, so a line never moves while it grows.
Value dialog() {
    const double w = 600, h = 150, top = 22;
    Value name = element("sprite", "_nameGroup", params({{"x", 150}, {"y", 0}}),
                         children({image("nameFace", "dialog_name_tag", 0, 0, 170, 44),
                                   with(text("_nameTf", 12, 4, 146, 36, 24, WHITE), {{"wordWrap", false}})}));
    Value bubble = element(
        "sprite", "_bubbleLayout", params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"bottom", 14}})}}),
        children({with(image("_tailBg", "dialog_tail", w / 2, top - 30, 60, 40), {{"pivotX", 30}}),
                  image("_replicaBg", "dialog_bubble", 0, top, w, h),
                  with(text("_replicaTf", 34, top + 20, w - 80, 100, 24, INK),
                       {{"hAlign", "left"}, {"vAlign", "top"}, {"html", true}, {"autoScale", false}}),
                  image("_arrowComplete", "tutorial_arrow", w - 50, top + h - 20, 28, 28),
                  with(text("_clickTf", 150, top + h - 26, w - 300, 22, 17, INK, "general_click_to_continue"),
                       {{"wordWrap", false}, {"touchable", false}}),
                  name}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({bubble}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", "component_dialog", Value::object(), children({layout})));
}

// The quest popup: the quest's picture on the left, "New quest!" and the quest's name beside it.
Value popup() {
    const double w = 320, h = 116;
    return document(element("sprite", "component_organizer_popup", Value::object(),
                            children({image("popupFace", "dialog_popup_bg", 0, 0, w, h), group("_taskImg", 12, 12, 92, 92),
                                      with(text("_headerTf", 114, 10, 194, 34, 26, "#E8506A"), {{"wordWrap", false}}),
                                      text("_infoTf", 114, 46, 194, 58, 20, INK)})));
}

// The letter: a sheet of paper above the middle of the stage, between the HUD's row and the
// dialog's bubble, the sender's picture in its top left, the title beside it and the message below.
Value letter() {
    const double w = 540, h = 380;
    Value header = group("_headerContainer", 44, 44, w - 88, 120);
    return window("component_letter", w, h,
                  children({image("_bgImage", "letter_bg", 0, 0, w, h), header,
                            image("_avatarImage", "letter_avatar_ranger", 44, 44, 110, 110),
                            with(text("_headerTf", 164, 44, w - 88 - 130, 110, 32, BROWN), {{"wordWrap", true}}),
                            with(text("_messageTf", 44, 164, w - 88, 176, 25, BROWN), {{"vAlign", "top"}, {"hAlign", "left"}})}),
                  -68, 0.94);
}

} // namespace

std::optional<Value> storyLayout(const std::string& resourceName) {
    static const std::map<std::string, std::function<Value()>> layouts = {
        {"component_dialog", dialog}, {"component_organizer_popup", popup}, {"component_letter", letter}};
    const auto found = layouts.find(resourceName);
    if (found == layouts.end()) return std::nullopt;
    return found->second();
}

} // namespace wsp::layouts
