/*
 * Builds the finale's layouts in code: a version beside a root sprite that bears the requested
 * name, with its children chosen by that name.
 */
#include "app/FinaleLayouts.h"

namespace wsp {

namespace {

Value sprite(const char* name) { return Value::object({{"type", "sprite"}, {"name", name}}); }

} // namespace

std::optional<Value> FinaleLayouts::make(const std::string& name) {
    Value children = Value::array();
    if (name == MAGIC_TIME) {
        children.push(sprite("_animationContainer"));
        children.push(sprite("_rulerContainer"));
        children.push(sprite("_rightBottomContainer"));
    } else if (name != SPLASH_END) {
        // SPLASH_END passes both branches and keeps `children` empty.
        return std::nullopt;
    }
    Value root = Value::object({{"type", "sprite"}, {"name", name}, {"children", std::move(children)}});
    return Value::object({{"version", 1}, {"layout", std::move(root)}});
}

} // namespace wsp
