#pragma once
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>
#include "platform/core/Value.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

// The allow-list of classes a layout may name for custom elements ("class"): only registered
// names are made, each by its factory from the element's params and the caller's construction
// arguments. One registry per builder, so tests and tools register their own.
//
// The construction arguments are whatever objects the caller hands the load (a viewer passes its
// asset loader and its animation library, in that order); a factory reads them with
// std::any_cast and must not keep a pointer longer than its object lives.
class LayoutClassRegistry {
public:
    using Args = std::vector<std::any>;
    using Factory = std::function<DisplayObjectPtr(const Value& params, const Args& args)>;
    void registerClass(const std::string& name, Factory factory) { _factories[name] = std::move(factory); }
    bool has(const std::string& name) const { return _factories.contains(name); }
    // Null for a name that is not registered.
    const Factory* find(const std::string& name) const {
        const auto it = _factories.find(name);
        return it == _factories.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<std::string, Factory> _factories;
};

} // namespace wsp
