#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/ComponentQueueConfig.h"

namespace wsp {

class BaseComponentController;
class BaseComponentViewer;
class IBaseController;
class IComponentLogicBrancher;
class ISystemController;
struct ComponentViewerArgs;

// The record of one component: which viewer and controller make it up and how the component
// manager stacks, dims, delays, queues and sounds it.
//
// C++ cannot hold a class to make objects of later, so the record holds a factory per type:
// the viewer's from the viewer arguments (key, layout builder, asset loader, animation library,
// orientation flag), the controller's from its viewer and parent controller, the brancher's from
// the system controller. Records are shared: the registry, the component manager, the window
// queue and the viewers read the same object, so only queueConfig, logicBranching and hasLayout change after
// construction and subComponents only grows.
class ComponentRegistryInfo {
public:
    using ViewerFactory = std::function<std::shared_ptr<BaseComponentViewer>(const ComponentViewerArgs& args)>;
    using ControllerFactory =
        std::function<std::shared_ptr<BaseComponentController>(BaseComponentViewer& viewer, IBaseController* parent)>;
    using LogicBrancherFactory = std::function<std::shared_ptr<IComponentLogicBrancher>(ISystemController* parent)>;

    ComponentRegistryInfo(std::string componentName, ControllerFactory controllerClass, ViewerFactory componentClass,
                          std::int32_t depth, double showDelay = 0, bool needBlackScreen = false,
                          bool dependsOnOrientation = false,
                          std::optional<std::vector<std::string>> neededAbove = std::nullopt,
                          std::optional<std::string> soundOnOpen = std::nullopt, std::string prefix = "");

    const std::string& componentName() const { return _componentName; }
    const ControllerFactory& controllerClass() const { return _controllerClass; }
    const ViewerFactory& componentClass() const { return _componentClass; }
    std::int32_t depth() const { return _depth; }
    double showDelay() const { return _showDelay; }
    bool needBlackScreen() const { return _needBlackScreen; }
    bool dependsOnOrientation() const { return _dependsOnOrientation; }
    const std::optional<std::vector<std::string>>& neededAbove() const { return _neededAbove; }
    const std::optional<std::string>& soundOnOpen() const { return _soundOnOpen; }
    const std::string& prefix() const { return _prefix; }
    const std::vector<std::shared_ptr<ComponentRegistryInfo>>& subComponents() const { return _subComponents; }

    // Empty when the component has no brancher.
    const LogicBrancherFactory& logicBranching() const { return _logicBranching; }
    void setLogicBranching(LogicBrancherFactory factory) { _logicBranching = std::move(factory); }

    void addSubComponent(std::shared_ptr<ComponentRegistryInfo> subComponent);
    // The first sub-record added under the name, or none.
    std::shared_ptr<ComponentRegistryInfo> getSubComponentInfo(std::string_view name) const;

    // Key, dimming flag, depth and needed-above keys, for log lines.
    std::string toString() const;

    // False for a component that draws its own controls: start-up queues no layout for it.
    bool hasLayout = true;

    // Set: showing the component goes through the window queue.
    std::shared_ptr<ComponentQueueConfig> queueConfig;

private:
    std::string _componentName;
    ControllerFactory _controllerClass;
    ViewerFactory _componentClass;
    std::int32_t _depth;
    double _showDelay;
    bool _needBlackScreen;
    bool _dependsOnOrientation;
    std::optional<std::vector<std::string>> _neededAbove;
    std::optional<std::string> _soundOnOpen;
    std::string _prefix;
    LogicBrancherFactory _logicBranching;
    std::vector<std::shared_ptr<ComponentRegistryInfo>> _subComponents;
};

} // namespace wsp
