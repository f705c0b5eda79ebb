#pragma once

#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

namespace wsp::test {

// Opens the model access level for a test, as a controller would.
struct ModelWriter : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Records every event of the listed types that a model dispatches, with its data.
class ModelEvents {
public:
    struct Heard {
        std::string type;
        Value data;
    };

    ModelEvents(EventDispatcher& model, std::vector<std::string> types) {
        for (const std::string& type : types) {
            model.addEventListener(type, [this](const Event& event) { _heard.push_back({event.type(), event.data()}); });
        }
    }

    const std::vector<Heard>& heard() const { return _heard; }
    std::vector<std::string> types() const {
        std::vector<std::string> out;
        for (const Heard& h : _heard) out.push_back(h.type);
        return out;
    }
    void clear() { _heard.clear(); }

private:
    std::vector<Heard> _heard;
};

} // namespace wsp::test
