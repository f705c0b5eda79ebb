/*
 * Holds the settings and factories of one component, together with its sub-records. The
 * constructor takes over its arguments by move, and sub-records are added afterwards and searched
 * by name in the order they were added.
 */
#include "core/registry/ComponentRegistryInfo.h"

#include <utility>

namespace wsp {

// The controller factory comes before the viewer factory.
ComponentRegistryInfo::ComponentRegistryInfo(std::string componentName, ControllerFactory controllerClass,
                                             ViewerFactory componentClass, std::int32_t depth, double showDelay,
                                             bool needBlackScreen, bool dependsOnOrientation,
                                             std::optional<std::vector<std::string>> neededAbove,
                                             std::optional<std::string> soundOnOpen, std::string prefix)
    : _componentName(std::move(componentName)),
      _controllerClass(std::move(controllerClass)),
      _componentClass(std::move(componentClass)),
      _depth(depth),
      _showDelay(showDelay),
      _needBlackScreen(needBlackScreen),
      _dependsOnOrientation(dependsOnOrientation),
      _neededAbove(std::move(neededAbove)),
      _soundOnOpen(std::move(soundOnOpen)),
      _prefix(std::move(prefix)) {}

void ComponentRegistryInfo::addSubComponent(std::shared_ptr<ComponentRegistryInfo> subComponent) {
    // Null is dropped here, which lets getSubComponentInfo dereference each entry unchecked.
    // Duplicate names are kept, but the lookup returns the earliest.
    if (subComponent) _subComponents.push_back(std::move(subComponent));
}

std::shared_ptr<ComponentRegistryInfo> ComponentRegistryInfo::getSubComponentInfo(std::string_view name) const {
    for (const auto& sub : _subComponents) {
        if (sub->componentName() == name) return sub;
    }
    return nullptr;
}

// A record "shop" with dimming, depth 3 and needed-above keys "a" and "b" gives "shop, true, 3,
// a,b".
std::string ComponentRegistryInfo::toString() const {
    std::string text = _componentName;
    text += ", ";
    text += _needBlackScreen ? "true" : "false";
    text += ", ";
    text += std::to_string(_depth);
    text += ", ";
    // An absent list prints "null", while a present but empty one prints nothing after the last
    // separator, so the two can be told apart.
    if (!_neededAbove) {
        text += "null";
    } else {
        for (std::size_t i = 0; i < _neededAbove->size(); ++i) {
            if (i > 0) text += ',';
            text += (*_neededAbove)[i];
        }
    }
    return text;
}

} // namespace wsp
