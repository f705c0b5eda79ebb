#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "map/MovingDecorRoutePoint.h"

namespace wsp {

// The state of one map character, as a scenario step sets it: its clip and animation, whether it
// is shown or removed, and its route. "fairy" is the guide.
class MapCharacterStatePrototype : public SerializableData {
public:
    static constexpr char ACTION_SHOW[] = "Show";
    static constexpr char ACTION_HIDE[] = "Hide";

    std::string_view fullClassName() const override { return "wsp::MapCharacterStatePrototype"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_name() const { return _name; }
    const std::optional<std::string>& m_clip() const { return _clip; }
    const std::optional<std::string>& m_actionType() const { return _actionType; }
    const std::optional<std::string>& m_animation() const { return _animation; }
    bool m_mirrored() const { return _mirrored; }
    void m_mirrored(ModelAccessLevel::Key, bool mirrored) { _mirrored = mirrored; }
    bool m_hideAfterRouteEnd() const { return _hideAfterRouteEnd; }
    const std::vector<std::shared_ptr<MovingDecorRoutePoint>>& m_routePoints() const { return _routePoints; }
    // None at or past the route's end.
    std::shared_ptr<MovingDecorRoutePoint> getRoutePoint(std::size_t index) const;

private:
    std::optional<std::string> _name;
    std::optional<std::string> _clip;
    std::optional<std::string> _actionType = std::string(ACTION_SHOW);
    std::optional<std::string> _animation;
    bool _mirrored = false;
    bool _hideAfterRouteEnd = false;
    std::vector<std::shared_ptr<MovingDecorRoutePoint>> _routePoints;
};

} // namespace wsp
