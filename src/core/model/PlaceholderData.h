#pragma once

#include <string>
#include <string_view>

#include "core/model/SerializableData.h"
#include "platform/core/Value.h"

namespace wsp {

// Stands in for a model whose subsystem is not built yet (rating, bank data, segmentation, the
// tutorial, video ads): it keeps whatever plain object it is given, key by key, and writes it
// back unchanged, so the configuration reads without warnings and nothing is lost. The name it
// carries is the registry key or field it stands for, for log lines.
class PlaceholderData : public SerializableData {
public:
    explicit PlaceholderData(std::string standsFor = {}) : _standsFor(std::move(standsFor)) {}

    void readExternal(const Value& source) override;
    void updateExternal(const Value& source) override { readExternal(source); }
    Value& writeExternal(Value& target) const override;

    std::string_view fullClassName() const override { return "wsp::PlaceholderData"; }
    const std::string& standsFor() const { return _standsFor; }
    // Everything read so far.
    const Value& data() const { return _data; }

private:
    std::string _standsFor;
    Value _data = Value::object();
};

} // namespace wsp
