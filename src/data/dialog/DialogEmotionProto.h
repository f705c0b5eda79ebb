#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One picture of a dialog character: the emotion's name and the clip that shows it.
class DialogEmotionProto : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::DialogEmotionProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& name() const { return _name; }
    const std::optional<std::string>& image() const { return _image; }

private:
    std::optional<std::string> _name;
    std::optional<std::string> _image;
};

} // namespace wsp
