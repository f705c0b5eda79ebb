#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/IBaseController.h"

namespace wsp {

class IScenarioResourcesStorage;
class ScenarioStepPrototype;
class UserTempMapData;

// The scenarios controller as the map's game controller holds it: the animation bundles planned at
// each map load, their libraries once loaded, and the map the played scenarios lead to.
class IScenariosController : public virtual IBaseController {
public:
    using Steps = std::vector<std::shared_ptr<ScenarioStepPrototype>>;

    // Plans for the shown map and the scenarios that can come next; queues, does not load.
    virtual void loadResourcesForScenarios(const std::shared_ptr<UserTempMapData>& mapData, const Steps& passedSteps) = 0;
    // After the loader's queue has completed.
    virtual void instantiateResourcesForScenarios() = 0;
    virtual void disposeScenarioResources() = 0;
    virtual std::string calculateCurrentMapIdent() const = 0;
    virtual IScenarioResourcesStorage* scenarioResources() = 0;
};

} // namespace wsp
