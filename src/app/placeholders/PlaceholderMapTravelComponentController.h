#pragma once

#include <deque>
#include <memory>

#include "core/components/BaseComponentController.h"
#include "map/IMapTravelComponentController.h"

namespace wsp {

class IProgressController;
class IStatisticsPreprocessor;

// PLACEHOLDER controller of "component_map_travel" until the map screen exists. It keeps the map
// screen's part in start-up: when shown it reports "loading_map" as the shown process at 0.99,
// counts its (empty) load done on the next pass, 0.1 s later clears the shown process and
// reports 1, 0.5 s later takes the native loading screen down, and sends "end_map_loading".
// With the loading screen down it asks the quests for a start scenario. Its scenario queue plays nothing:
// each scenario ends at once and is reported to the quests, and the screen stays busy until
// their callback, so a scenario handed over meanwhile waits for it. It also shows the map's play
// button with it and hides it with it.
class PlaceholderMapTravelComponentController : public BaseComponentController, public IMapTravelComponentController {
public:
    PlaceholderMapTravelComponentController(BaseComponentViewer& viewer, IBaseController* parent,
                                            IProgressController* progress, IStatisticsPreprocessor* statistics)
        : BaseComponentController(viewer, parent), _progress(progress), _statistics(statistics) {}

    void post_component_show() override;
    void addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) override;
    void component_hide() override;

private:
    void loaded();
    void playNext();
    class IQuestsController* quests();

    IProgressController* _progress;
    IStatisticsPreprocessor* _statistics;
    std::deque<std::shared_ptr<const ScenarioPrototype>> _scenarios;
    bool _playing = false;
};

} // namespace wsp
