#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/BaseController.h"
#include "platform/anim/SchedulerId.h"
#include "level/tutorial/ITutorialController.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class ComponentManager;
class CurrentGameData;
class DisplayObject;
class EventDispatcher;
class Scheduler;
class TutorialData;
class TutorialStepController;
class UserData;

// Decides when a tutorial step opens and closes ("tutorial_controller"). Made once per run when
// the profile is in; it builds one step controller per step that can still be shown, runs the
// show test (the switch, the step's conditions, the blocking windows), opens "component_tutorial"
// with the step's id and closes it, sends the "tutorial" records and announces STEP_SHOW_EVENT and
// STEP_HIDE_EVENT with the step's id. At most one step is open, and at most one waits for the
// blocking windows to close.
//
// A step whose shown swap the board cannot make (the board lifts the restriction and says so) is
// skipped on the next frame: closed without counting as done, so the lesson does not hold a level
// it was not drawn for, and its start triggers are watched again. A step still open when its
// level's screen closes (the level given up with the lesson up) is skipped the same way, so its
// overlay does not stay over the map and the lesson comes again with the level.
//
// The activity switch belongs to this controller (one per run), not to the process. The services
// come in at construction; a missing one only switches its part off.
class TutorialController : public BaseController, public ITutorialController {
public:
    static constexpr char STEP_SHOW_EVENT[] = "STEP_SHOW_EVENT";
    static constexpr char STEP_HIDE_EVENT[] = "STEP_HIDE_EVENT";
    static constexpr char COMPONENT_TUTORIAL[] = "component_tutorial";
    static constexpr char COMPONENT_GAME[] = "component_game";
    static constexpr std::array<std::string_view, 3> BLOCKING_COMPONENTS = {
        "component_end_level_message", "component_get_booster", "component_hint"};
    static constexpr std::string_view LOG_NAME = "TutorialController";

    struct Services {
        ComponentManager* componentManager = nullptr;
        Scheduler* scheduler = nullptr;
        // Stage events: touches, keys, the named events of kind 10.
        EventDispatcher* stage = nullptr;
        // Made untouchable while a step's delay runs.
        DisplayObject* displayRoot = nullptr;
        std::function<void()> saveUser;
    };

    TutorialController(IBaseController* parent, Services services);
    ~TutorialController() override;
    TutorialController(const TutorialController&) = delete;
    TutorialController& operator=(const TutorialController&) = delete;

    void showStepTutorial(ITutorialStepController& step) override;
    void requestOnHide(ITutorialStepController& step) override;
    bool checkConditionsForShow(ITutorialStepController& step) override;
    // Fires every start trigger of that kind in every step that watches its start triggers.
    void requestProcessTutorialStepByTriggerId(std::uint32_t kind);
    void destruct() override;

    bool activity() const { return _activity; }
    void setActivity(bool on) { _activity = on; }

    // What the steps and triggers reach through their controller.
    const Services& services() const { return _services; }
    UserData* user();
    CurrentGameData* currentGame();
    EventDispatcher* componentManagerEvents() const;
    EventDispatcher* stageEvents() const { return _services.stage; }
    bool isOpened(std::string_view component) const;
    bool overlayOpen() const { return isOpened(COMPONENT_TUTORIAL); }
    std::optional<Rectangle> illuminationRectangle() const;

    const std::vector<std::unique_ptr<TutorialStepController>>& steps() const { return _stepsVector; }
    TutorialStepController* currentStep() const { return _currentStepController; }
    TutorialStepController* waitingStep() const { return _waitingStepController; }
    std::string_view logName() const { return LOG_NAME; }

private:
    void build();
    bool conditionPasses(const class TutorialConditionData& condition);
    bool anyBlockingOpen() const;
    void onComponentHide(const Value& data);
    void onLevelClosed(const Value& data);
    void stopWaiting();
    void close(TutorialStepController& step, bool skipped);
    void watchRestriction(bool on);
    void onRestrictionLifted();
    void sendRecord(int action, const TutorialStepController& step);
    static TutorialStepController& concrete(ITutorialStepController& step);

    Services _services;
    bool _activity = true;
    std::vector<std::unique_ptr<TutorialStepController>> _stepsVector;
    TutorialStepController* _currentStepController = nullptr;
    TutorialStepController* _waitingStepController = nullptr;
    bool _isGameComponentOpened = false;
    ListenerId _hideListener = 0;
    ListenerId _levelClosedListener = 0;
    CurrentGameData* _restrictionSource = nullptr;
    ListenerId _restrictionListener = 0;
    SchedulerId _skipCall = 0;
};

} // namespace wsp
