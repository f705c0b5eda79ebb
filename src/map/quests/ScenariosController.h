#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "map/IScenariosController.h"
#include "map/quests/ScenarioResourcesStorage.h"

namespace wsp {

class DialogPrototypesCollection;
class IAssetLoader;
class MapModuleUserData;
class MapQuestPrototype;
class QuestsData;
class ScenarioPrototype;
class ScenariosProtoCollection;

// Works out, at every map load, which animation bundles the shown map and the scenarios that can
// come next will need: the characters on the map, then along the quest graph as far as the
// player's stars pay and no further than a scenario that leaves the shown map. Bundles that left
// the plan are disposed, new ones queued; once the queue is loaded each planned bundle gets a
// library in the storage.
//
// The walk plans each quest once per plan and per way in (with or without its start scenario), at
// the largest budget any path brings: quests of 0 stars joined by many paths, or a cycle in the
// quest file, would otherwise be walked along every path or for ever. Budgets only shrink along
// the graph, so taking the richest visit first (highest budget out of a queue) gives the same
// bundles as walking every path.
//
// A "show_random_dialog" plans every dialog of its list: the runner draws its own, and the one it
// shows must find its characters loaded. Bundle names come from the data and become file paths, so
// a name outside [A-Za-z0-9_-] is never queued.
class ScenariosController : public BaseController, public IScenariosController {
public:
    static constexpr std::string_view LOG_NAME = "ScenariosController";

    struct Services {
        MapModuleUserData* user = nullptr;
        const QuestsData* quests = nullptr;
        const ScenariosProtoCollection* scenarios = nullptr;
        const DialogPrototypesCollection* dialogs = nullptr;
        IAssetLoader* loader = nullptr;
        // The share root of the environment's asset addresses.
        std::string share;
        // The maps file's intro characters, comma-separated.
        std::string introCharacters;
    };

    // One plan: bundle names by kind, each list without repeats, in planning order.
    struct Plan {
        std::vector<std::string> mapCharacters;
        std::vector<std::string> dialogCharacters;
        std::vector<std::string> movies;
    };

    ScenariosController(IBaseController* parent, Services services);
    ~ScenariosController() override;

    void loadResourcesForScenarios(const std::shared_ptr<UserTempMapData>& mapData, const Steps& passedSteps) override;
    void instantiateResourcesForScenarios() override;
    void disposeScenarioResources() override;
    std::string calculateCurrentMapIdent() const override;
    IScenarioResourcesStorage* scenarioResources() override { return &_storage; }

    ScenarioResourcesStorage& scenarioResourcesStorage() { return _storage; }
    const Plan& plan() const { return _plan; }
    // How many quest visits the last plan made; each quest at most twice (with and without start).
    std::size_t lastPlanVisits() const { return _visits; }
    std::string_view logName() const { return LOG_NAME; }

private:
    struct QuestTempData;
    struct Visit;

    void buildQuestGraph();
    QuestTempData* nodeFor(const std::string& ident);
    void planFromQuests(const std::vector<Visit>& roots);
    void addScenarioResources(const ScenarioPrototype& scenario);
    void addDialog(const std::string& ident);
    void addUnique(std::vector<std::string>& list, const std::string& name);
    void disposeBundle(int kind, const std::string& bundle);
    void queueBundle(const std::string& bundle);

    Services _s;
    ScenarioResourcesStorage _storage;
    Plan _plan;
    std::vector<std::unique_ptr<QuestTempData>> _questGraph;
    std::map<std::string, QuestTempData*, std::less<>> _questIndex;
    std::shared_ptr<UserTempMapData> _mapData;
    std::set<const ScenarioStepPrototype*> _passedSteps;
    bool _changeMap = false;
    std::size_t _visits = 0;
};

} // namespace wsp
