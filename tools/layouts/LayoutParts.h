#pragma once

#include <initializer_list>
#include <string>

#include "platform/core/Value.h"

// The pieces the layout program builds its layouts from: elements, pictures, texts, buttons,
// documents and a window panel centred on the stage.
namespace wsp::layouts {

inline constexpr const char* FONT = "marvin_bitmap";

inline Value params(std::initializer_list<ValueObject::Entry> fields) { return Value::object(fields); }

inline Value element(const std::string& type, const std::string& name, Value p = Value::object(), Value children = Value()) {
    Value e = Value::object({{"type", type}, {"name", name}, {"params", std::move(p)}});
    if (!children.isNull()) e.set("children", std::move(children));
    return e;
}

inline Value image(const std::string& name, const std::string& texture, double x, double y, double w = 0, double h = 0) {
    Value p = params({{"texture", texture}, {"x", x}, {"y", y}});
    if (w > 0) p.set("width", w);
    if (h > 0) p.set("height", h);
    return element("image", name, std::move(p));
}

inline Value text(const std::string& name, double x, double y, double w, double h, double size, const std::string& color,
           const std::string& localizeKey = {}, const std::string& own = {}) {
    Value p = params({{"font", FONT}, {"size", size}, {"color", color}, {"x", x}, {"y", y}, {"width", w},
                      {"height", h}, {"hAlign", "center"}, {"vAlign", "center"}, {"autoScale", true}});
    if (!localizeKey.empty()) p.set("localizeKey", localizeKey);
    if (!own.empty()) p.set("text", own);
    return element("text", name, std::move(p));
}

inline Value children(std::initializer_list<Value> list) {
    Value a = Value::array();
    for (const Value& v : list) a.push(v);
    return a;
}

inline Value document(Value root) { return Value::object({{"version", 1}, {"layout", std::move(root)}}); }

// A window: a full-stage anchor group holding the panel centred on the stage, or that far below
// the middle, drawn at a scale (a tall panel made to fit under the HUD's row).
inline Value window(const std::string& name, double w, double h, Value content, double verticalCenter = 0, double scale = 1) {
    Value panel = element("sprite", "_window", params({{"x", -w / 2}, {"y", -h / 2}}), std::move(content));
    Value at = params({{"layoutData", Value::object({{"horizontalCenter", 0}, {"verticalCenter", verticalCenter}})}});
    if (scale != 1) at.set("scale", scale);
    Value centre = element("sprite", "centre", std::move(at), children({panel}));
    Value layout = element("layoutGroup", "_layout", Value::object(), children({centre}));
    layout.set("layout", Value::object({{"type", "anchor"}}));
    return document(element("sprite", name, Value::object(), children({layout})));
}

inline Value button(const std::string& type, const std::string& name, double x, double y, Value look) {
    return element(type, name, params({{"x", x}, {"y", y}}), std::move(look));
}

} // namespace wsp::layouts
