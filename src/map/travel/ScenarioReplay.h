#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModelAccessLevel.h"

namespace wsp {

class EventData;
class MapModuleUserData;
class MapPartPrototype;
class QuestsData;
class ScenarioPrototype;
class ScenarioStepPrototype;
class ScenariosProtoCollection;
class UserTempMapData;

// The map screen's replay: rebuilds the state of the shown map (item labels, the characters
// standing on it, unlocked maps, the camera point) from the scenarios the player has already seen,
// by applying their steps again without playing anything. Kept apart from the screen's controller
// so the story's rules can be checked without a screen; the controller owns one and keeps its
// result as its map state.
//
// A step that cannot apply (it names an item the map part lacks, or an event object outside an
// event map) is a fault of the scenario data: it is logged with where the story stood and skipped,
// so one bad step never keeps the player on a loading screen.
class ScenarioReplay : public ModelAccessLevel {
public:
    static constexpr std::string_view LOG_NAME = "MapTravelComponentController";
    static constexpr char GUIDE[] = "fairy";
    static constexpr char EVENT_ITEM[] = "event_item";

    using Steps = std::vector<std::shared_ptr<ScenarioStepPrototype>>;

    struct Input {
        const MapModuleUserData* user = nullptr;
        const QuestsData* quests = nullptr;
        const ScenariosProtoCollection* scenarios = nullptr;
        // The map part shown, and S, the ident it is shown under.
        const MapPartPrototype* mapPart = nullptr;
        std::string shownMap;
        // The steps already run in the current scenario chain.
        const Steps* passedSteps = nullptr;
    };

    std::shared_ptr<UserTempMapData> calculateViewerData(const Input& input);

    // The map part the replayed story stood on after the last step.
    const std::string& currentCalculationMap() const { return _currentCalculationMap; }

private:
    struct Run;
    void calcStep(Run& run, const ScenarioStepPrototype& step);
    std::vector<std::shared_ptr<ScenarioPrototype>> chosenScenarios(const Input& input) const;

    std::string _currentCalculationMap;
};

} // namespace wsp
