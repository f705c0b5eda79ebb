#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

// The table of components by key, and the names of the control layouts that viewers build
// themselves. One per application rather than class-wide, so several can live in one process.
//
// The platform's default records come in through the installer given at construction, which runs
// once before anything else can use the registry; init() is then only the component manager's
// assurance that they are in. Stores are plain: a later record under a key replaces the whole
// earlier one, queue settings and brancher included.
//
// Two lookups share the name getInfo: the public one, which viewers use, also finds sub-records
// by name; the controller-level one (taking the controller key) is the direct constant-time lookup
// the component manager and the multiplex controller use.
class ComponentRegistry : public ControllerAccessLevel {
public:
    using InfoPtr = std::shared_ptr<ComponentRegistryInfo>;
    using Table = StringKeyMap<InfoPtr>;

    explicit ComponentRegistry(std::function<void(ComponentRegistry&)> platformDefaults = {});

    void init(ControllerAccessLevel::Key) {}

    // The record under the key, else the first sub-record of that name, else none.
    InfoPtr getInfo(std::string_view componentName) const;
    // The record under the key, or none; sub-records are not searched.
    InfoPtr getInfo(ControllerAccessLevel::Key, std::string_view componentName) const;
    void setInfo(ControllerAccessLevel::Key, std::string componentName, InfoPtr registryInfo);
    // The live table itself.
    Table& getInfoSet(ControllerAccessLevel::Key) { return _registeredComponents; }
    void removeComponent(ControllerAccessLevel::Key, std::string_view name);

    // The live table: later registrations show through it and its records may be changed.
    Table& registeredComponents() { return _registeredComponents; }
    const Table& registeredComponents() const { return _registeredComponents; }
    // Control names in the order registered; controllers append to it directly.
    std::vector<std::string>& registeredControls(ControllerAccessLevel::Key) { return _registeredControls; }

private:
    Table _registeredComponents;
    std::vector<std::string> _registeredControls;
};

} // namespace wsp
