#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// The counters of one video-ad placement ("map", "organizer", "lives").
class UserVideoAdData : public SerializableData {
public:
    UserVideoAdData() = default;

    std::string_view fullClassName() const override { return "wsp::UserVideoAdData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& getTypeVideo() const { return _typeVideo; }
    std::uint32_t getAttempts() const { return _attempts; }
    double getCoolDown() const { return _coolDown; }

private:
    std::optional<std::string> _typeVideo;
    std::uint32_t _attempts = 0;
    double _coolDown = 0;
};

} // namespace wsp
