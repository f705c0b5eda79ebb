/*
 * Runs the map screen's show as a chain of delayed steps: post_component_show() sets the progress
 * and defers loaded(), which schedules two later steps of its own. Scenarios come in on a separate
 * path, through addScenarioProcess() and playNext(). The two paths meet in _playing: the last
 * delayed step leaves out its start scenario check while a scenario is still being reported.
 */
#include "app/placeholders/PlaceholderMapTravelComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IProgressController.h"
#include "core/ISystemController.h"
#include "map/MapGameController.h"
#include "core/components/ComponentManager.h"
#include "core/IStatisticsPreprocessor.h"

namespace wsp {

namespace {
constexpr char MAP_LOADING_PROCESS[] = "loading_map";
}

void PlaceholderMapTravelComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (_progress != nullptr) {
        _progress->setShownProcess(MAP_LOADING_PROCESS);
        _progress->setProgress(MAP_LOADING_PROCESS, 0.99);
    }
    doDelay([this] { loaded(); }, 0.0);
    // The map's play button stands over the map while it is shown.
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) manager->show("component_main_play");
}

void PlaceholderMapTravelComponentController::component_hide() {
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) manager->hide("component_main_play");
    BaseComponentController::component_hide();
}

void PlaceholderMapTravelComponentController::loaded() {
    doDelay(
        [this] {
            if (_progress == nullptr) return;
            _progress->setShownProcess({});
            _progress->setProgress(MAP_LOADING_PROCESS, 1);
        },
        0.1);
    doDelay(
        [this] {
            if (_progress != nullptr) _progress->setExternalProgressViewer(nullptr);
            // The map is in view now: a start scenario may play (and may open a level, which
            // hides this screen).
            if (_playing) return;
            if (IQuestsController* q = quests()) q->checkStartScenarioToRun();
        },
        0.5);
    // Sent as soon as loaded() runs, ahead of both delayed steps above.
    if (_statistics != nullptr) _statistics->loading("end_map_loading");
}

// Looked up again at each use. Null when there is no system controller or its game controller is
// not a MapGameController, so callers test the result.
IQuestsController* PlaceholderMapTravelComponentController::quests() {
    ISystemController* system = systemController();
    auto* game = system != nullptr ? dynamic_cast<MapGameController*>(system->gameController()) : nullptr;
    return game != nullptr ? game->questsController() : nullptr;
}

void PlaceholderMapTravelComponentController::addScenarioProcess(std::shared_ptr<const ScenarioPrototype> scenario) {
    _scenarios.push_back(std::move(scenario));
    if (!_playing) playNext();
}

void PlaceholderMapTravelComponentController::playNext() {
    if (_scenarios.empty()) return;
    // Set before the quests are called, so a scenario added from inside that call is queued and
    // not started on top of this one.
    _playing = true;
    _scenarios.pop_front();
    auto next = [this] {
        _playing = false;
        playNext();
    };
    if (IQuestsController* q = quests()) {
        q->handleScenarioCompleted(next);
    } else {
        // Without quests nobody would call back, so the step ends itself and the queue still
        // drains.
        next();
    }
}

} // namespace wsp
