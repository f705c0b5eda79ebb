#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include "platform/display/DisplayObject.h"

namespace wsp {

// The fields of a viewer that a layout fills by name: C++ has no reflection, so a viewer lists
// its "_"-named parts with their types once (bind("_title", _title)). The builder assigns every
// made element whose name begins with "_" to the field of that name; a name the viewer does not
// list is skipped, an element of another type than the field's is an error.
class LayoutBindings {
public:
    template <typename T>
    void bind(const std::string& name, std::shared_ptr<T>& slot) {
        _slots[name] = [&slot](const DisplayObjectPtr& object) {
            auto typed = std::dynamic_pointer_cast<T>(object);
            if (!typed) return false;
            slot = std::move(typed);
            return true;
        };
    }
    bool has(const std::string& name) const { return _slots.contains(name); }
    // False when the field exists and the object is not of its type.
    bool assign(const std::string& name, const DisplayObjectPtr& object) const {
        const auto it = _slots.find(name);
        return it == _slots.end() || it->second(object);
    }

private:
    std::unordered_map<std::string, std::function<bool(const DisplayObjectPtr&)>> _slots;
};

} // namespace wsp
