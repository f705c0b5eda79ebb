#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/SerializableData.h"

namespace wsp {

// The configuration's "gui": the components shown, in order, when start-up ends, and the cash
// amounts at which the cash icon changes.
class GuiData : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::GuiData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::vector<std::string>& startComponents() const { return _startComponents; }
    const std::vector<std::int32_t>& getCashIconValues() const { return _cashIconValues; }

private:
    std::vector<std::string> _startComponents;
    std::vector<std::int32_t> _cashIconValues;
};

} // namespace wsp
