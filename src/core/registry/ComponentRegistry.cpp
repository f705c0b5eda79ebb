/*
 * Keeps component records by key and looks them up for viewers and controllers. Sub-records live
 * inside their parent record and have no key of their own, so the public lookup finds them by
 * walking the table, while the keyed one does not see them.
 */
#include "core/registry/ComponentRegistry.h"

#include <utility>

namespace wsp {

ComponentRegistry::ComponentRegistry(std::function<void(ComponentRegistry&)> platformDefaults) {
    if (platformDefaults) platformDefaults(*this);
}

ComponentRegistry::InfoPtr ComponentRegistry::getInfo(std::string_view componentName) const {
    if (auto found = _registeredComponents.find(componentName); found != _registeredComponents.end()) {
        // A direct key wins over any sub-record of the same name, even when the stored record is
        // null.
        return found->second;
    }
    // Only sub-component names get here; no two records carry sub-records of one name, so the
    // order of the walk does not matter.
    for (const auto& [key, info] : _registeredComponents) {
        if (!info) continue;
        // Goes one level deep: sub-records of sub-records are not searched.
        if (InfoPtr sub = info->getSubComponentInfo(componentName)) return sub;
    }
    return nullptr;
}

ComponentRegistry::InfoPtr ComponentRegistry::getInfo(ControllerAccessLevel::Key, std::string_view componentName) const {
    auto found = _registeredComponents.find(componentName);
    return found != _registeredComponents.end() ? found->second : nullptr;
}

void ComponentRegistry::setInfo(ControllerAccessLevel::Key, std::string componentName, InfoPtr registryInfo) {
    _registeredComponents.insert_or_assign(std::move(componentName), std::move(registryInfo));
}

void ComponentRegistry::removeComponent(ControllerAccessLevel::Key, std::string_view name) {
    if (auto found = _registeredComponents.find(name); found != _registeredComponents.end()) {
        // Drops just the table's share of the record; other holders keep it alive.
        _registeredComponents.erase(found);
    }
}

} // namespace wsp
