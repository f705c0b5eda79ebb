#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/model/BaseData.h"
#include "map/MapItemPrototype.h"

namespace wsp {

// The shown state of one map item while its map part is on screen: the label it plays and the
// decor variant label chosen for it, which wins when set. Never saved.
class MapItemUserData : public BaseData {
public:
    MapItemUserData(std::string itemIdent, std::shared_ptr<MapItemPrototype> proto)
        : itemIdent(std::move(itemIdent)), _proto(std::move(proto)) {}

    const std::string itemIdent;

    const std::shared_ptr<MapItemPrototype>& m_proto() const { return _proto; }
    const std::string& m_animation() const { return _animation; }
    void m_animation(ModelAccessLevel::Key, std::string animation) { _animation = std::move(animation); }
    const std::optional<std::string>& m_choice() const { return _choice; }
    void m_choice(ModelAccessLevel::Key, std::optional<std::string> choice) { _choice = std::move(choice); }
    // The label to show: the choice when set, else the animation.
    const std::string& shownLabel() const { return _choice ? *_choice : _animation; }

private:
    std::shared_ptr<MapItemPrototype> _proto;
    std::string _animation = "Idle_0";
    std::optional<std::string> _choice;
};

} // namespace wsp
