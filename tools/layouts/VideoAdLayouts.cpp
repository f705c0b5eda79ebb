/*
 * Builds two layout trees as Value objects: a video button pinned in a lower corner, and a message
 * window with a ribbon, icon, text and confirm button. The lookup at the end picks a builder by
 * exact resource name and returns a tree built anew for that call, or nullopt for any other name.
 */
#include "VideoAdLayouts.h"

#include "LayoutParts.h"

namespace wsp::layouts {

namespace {

constexpr const char* DARK = "#5A2A10";
constexpr const char* WHITE = "#FFFFFF";

Value caption(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
              const std::string& key, bool lines = false) {
    Value e = text(name, x, y, w, h, size, color, key);
    e.objectRef()["params"].set("wordWrap", lines);
    return e;
}

// Lower right, level with the play button in the middle: the organizer's book holds the lower
// left and the counters the top. The caption sits on a dark strip so it reads over any map.
Value videoButton() {
    // Order matters: the strip starts at 84 while the icon runs to 96, so the strip must follow
    // the icon and the caption must come last. Icon and strip share the centre x = 58.
    Value look = children({image("videoFace", "icon_video_ad", 10, 0, 96, 96), image("captionBg", "hud_counter_bg", 4, 84, 108, 38),
                           caption("videoCaption", 4, 86, 108, 34, 24, WHITE, "video_ad_button")});
    Value holder = button("containerButton", "videoButton", 0, 0, std::move(look));
    // The anchor layout set on the parent group uses these distances, so the button's own 0, 0 is
    // not its final place.
    holder.objectRef()["params"].set("layoutData", Value::object({{"right", 16}, {"bottom", 28}}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({std::move(holder)}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", "component_video_ad_btn", Value::object(), children({layout})));
}

Value errorMessage() {
    // Only the background and ribbon follow w; the ribbon lands at (500 - 400) / 2 = 50. The
    // icon's 202, the text's 30 and the button's 140 are centred for 500 by hand, so a new width
    // means changing them too.
    const double w = 500, h = 330, ribbonW = 400;
    Value ribbon = element("sprite", "ribbon", params({{"x", (w - ribbonW) / 2}, {"y", -34}}),
                           children({image("ribbonFace", "window_header", 0, 0, ribbonW, 86),
                                     caption("titleTf", 40, 8, ribbonW - 80, 52, 30, WHITE, "video_ad_error_title")}));
    Value ok = button("containerButton", "_okButton", 140, 222,
                      children({image("okFace", "button_green", 0, 0, 220, 80),
                                caption("okCaption", 16, 8, 188, 60, 30, WHITE, "video_ad_error_ok")}));
    return window("component_video_ad_error_message", w, h,
                  children({image("bg", "window_bg", 0, 0, w, h), std::move(ribbon),
                            image("icon", "icon_video_ad", 202, 60, 96, 96),
                            caption("info", 30, 156, 440, 60, 24, DARK, "video_ad_error_text", true), std::move(ok)}));
}

} // namespace

std::optional<Value> videoAdLayout(const std::string& resourceName) {
    if (resourceName == "component_video_ad_btn") return videoButton();
    if (resourceName == "component_video_ad_error_message") return errorMessage();
    return std::nullopt;
}

} // namespace wsp::layouts
