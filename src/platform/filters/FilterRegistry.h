#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"
#include "platform/filters/DisplayFilter.h"

namespace wsp {

// Makes display filters by name from a settings object, as layouts name them. A registry starts
// with the four filters of the game: "dropShadow" {distance, angle (radians), color, alpha,
// blur, strength}, "glow" {color, alpha, blur, strength}, "colorMatrix" {matrix: 20 numbers,
// offsets in 0..255} and "color" {color, alpha}; colours are "#RRGGBB", "0xRRGGBB" or a number.
// Missing settings take the filter's defaults. An unknown name, a setting of the wrong kind or
// out of range throws FilterError; unknown settings are ignored.
class FilterRegistry {
public:
    using Factory = std::function<DisplayFilterPtr(const Value& settings)>;

    FilterRegistry();
    // The registry with the game's filters only, for builders given none.
    static const FilterRegistry& standard();

    // Adds a filter or replaces one of the same name.
    void registerFilter(const std::string& name, Factory factory);
    bool has(const std::string& name) const { return _factories.contains(name); }
    std::vector<std::string> names() const;
    DisplayFilterPtr make(const std::string& name, const Value& settings = Value::object()) const;

private:
    std::unordered_map<std::string, Factory> _factories;
};

} // namespace wsp
