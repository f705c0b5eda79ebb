#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One point of a map character's route: where it stands, how it walks on and how long it idles.
class MovingDecorRoutePoint : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::MovingDecorRoutePoint"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    std::int32_t m_x() const { return _x; }
    std::int32_t m_y() const { return _y; }
    // The replay rests the guide at the item she last worked on.
    void m_position(ModelAccessLevel::Key, std::int32_t x, std::int32_t y) {
        _x = x;
        _y = y;
    }
    const std::optional<std::string>& m_walkAnimation() const { return _walkAnimation; }
    // Pixels per frame of the 60-frame clock; 0 makes the leg instant.
    double m_walkSpeed() const { return _walkSpeed; }
    double m_idleTime() const { return _idleTime; }
    std::int32_t m_layer() const;
    double m_idlePauseTime() const { return _idlePauseTime; }

private:
    std::int32_t _x = 0;
    std::int32_t _y = 0;
    std::optional<std::string> _walkAnimation = std::string("Run");
    double _walkSpeed = 1;
    double _idleTime = 0;
    double _layer = 1;
    double _idlePauseTime = 0;
};

} // namespace wsp
