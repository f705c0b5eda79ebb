#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "platform/anim/Scheduler.h"
#include "platform/geom/Point.h"

namespace wsp {

class DecorChangeHelperData;
class IScenarioStepHost;
class ScenarioPrototype;
class ScenarioStepPrototype;

// The map screen's scenario runner: queues the scenarios handed to the screen, plays one at a
// time step by step (dialogs, movies, the guide, repairs and decor choices, the camera, map
// switches, texts, the event object's stages), and at the end of a chain hands over to the quest
// rules and brings the map back. Kept apart from the screen's controller, which owns one and is
// its host, so the story's timing can be checked on a stepped scheduler without a screen.
//
// Decisions worth knowing:
// - The item changes of a chain are applied at every chain end, before the atlas reload
//   recreates the changed items, not only when a queued scenario follows; otherwise a repaired
//   item comes back with its old label and the records wait for a later map.
// - A repair with a choice goes on at the confirmation also when the step does not wait, since
//   nothing else would take the next step.
// - A step whose data cannot be read (a point that is not "x|y", a zoom that is not a number) is
//   logged and skipped; a curve that is not four whole numbers is logged and dropped.
// - A second event-object update while one runs is logged, and the first is ended at once.
class ScenarioStepRunner : public ModelAccessLevel {
public:
    static constexpr std::string_view LOG_NAME = "MapTravelComponentController";
    static constexpr char RECORD_SCENARIO[] = "tree_1_start";
    static constexpr char RECORD_PREFIX[] = "start_scenario_";
    static constexpr char EVENT_ITEM[] = "event_item";
    static constexpr double HUD_FADE_SECONDS = 0.2;
    static constexpr double ZOOM_RESET_SECONDS = 0.3;
    static constexpr double ZOOM_RESET_TOLERANCE = 0.01;

    using Step = std::shared_ptr<ScenarioStepPrototype>;
    using Steps = std::vector<Step>;
    using Scenario = std::shared_ptr<const ScenarioPrototype>;
    using Record = std::shared_ptr<DecorChangeHelperData>;
    // Uniform in [0, 1): the pick of a random dialog.
    using Random = std::function<double()>;

    ScenarioStepRunner(IScenarioStepHost& host, Scheduler& scheduler, Random random = {});
    ~ScenarioStepRunner() override;
    ScenarioStepRunner(const ScenarioStepRunner&) = delete;
    ScenarioStepRunner& operator=(const ScenarioStepRunner&) = delete;

    std::string_view logName() const { return LOG_NAME; }

    // Hands a scenario over; none ends at once.
    void addScenarioProcess(Scenario scenario);
    // The decor choice window's pick of a variant: previews it on the item.
    void handleDecorVariantSelect(DecorChangeHelperData& data, int selectedVariant);
    // The screen hides: the scheduled waits of the steps are dropped (a step's own delay is not).
    void cancelScheduledSteps();

    const Scenario& currentScenario() const { return _currentScenario; }
    bool scenarioIsRunning() const { return _scenarioIsRunning; }
    const Step& currentScenarioStep() const { return _currentScenarioStep; }
    const Steps& passedStepsDuringCurrentScenario() const { return _passedStepsDuringCurrentScenario; }
    const std::vector<Record>& changeDecorDatas() const { return _changeDecorDatas; }
    const std::deque<Scenario>& scenariosQueue() const { return _scenariosQueue; }
    const Record& eventDecorTempData() const { return _eventDecorTempData; }

    // Test builds: no step waits, dialogs and movies are skipped.
    bool debug_FastScenariosSkip = false;

    // "a|b|c|d" as four whole numbers, else none (logged when the text is not empty).
    static std::optional<std::vector<double>> parseCurve(const std::optional<std::string>& text);
    // "x|y" as two finite numbers, else none.
    static std::optional<Point> parsePoint(const std::optional<std::string>& text);

private:
    void runScenario(Scenario scenario);
    bool zoomResetStands() const;
    void nextStepProcess();
    void scheduleNext(double seconds);
    void scheduleNextByFrames(double frames);
    void runCurrentScenarioStep(const Step& step);
    // The step's action, and how the runner goes on: at once whether or not the step waits, by
    // its wait, or not here (the action took or arranged the next step itself).
    enum class Goes { OnNow, AsItWaits, Returned };
    Goes runAction(const Step& step, bool waits);
    bool waits(const ScenarioStepPrototype& step) const;
    Goes repairStep(const Step& step, bool waits);
    void repairMapItem(DecorChangeHelperData& record, int selectedVariant);
    Goes eventObjectStep(const Step& step, bool waits);
    void updateEventItem(const Record& record);
    void onEventCastEnd(const Record& record);
    void handler_eventRewardsTaken(const Record& record);
    void endEventUpdate(const Record& record);

    void onScenarioEnded();
    void finishScenario();
    void applyChangeDecorDatas();
    void terminateScenario(bool afterAtlasLoad);

    // A callback that does nothing once the runner is gone.
    std::function<void()> guarded(std::function<void()> call);

    IScenarioStepHost& _host;
    Scheduler& _scheduler;
    Random _random;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    // Identity of the scheduled waits, removed together when the screen hides.
    char _nextStepKey = 0;

    Scenario _currentScenario;
    std::deque<Scenario> _scenariosQueue;
    std::deque<Step> _scenarioSteps;
    Step _currentScenarioStep;
    // Index of the current step in its scenario.
    std::size_t _stepIndex = 0;
    Steps _passedStepsDuringCurrentScenario;
    std::vector<Record> _changeDecorDatas;
    Record _eventDecorTempData;
    bool _scenarioIsRunning = false;
    // A scenario has ended and the quest rules have not called back yet.
    bool _awaitingContinuation = false;
};

} // namespace wsp
