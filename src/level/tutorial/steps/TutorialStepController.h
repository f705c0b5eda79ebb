#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/BaseController.h"
#include "level/tutorial/steps/ITutorialStepController.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class BaseTriggerController;
class TutorialController;

// One step at run time: owns the step's trigger controllers, split by type, and watches the start
// triggers until the step opens (again after it closes when it is repeatable) and the finish
// triggers while it is open. A start trigger runs the show test and then opens the step at once,
// after the step's delay with the display root untouchable, or when the start boosters have been
// placed.
//
// A pending opening (the delay or the start boosters) that began inside a level is dropped when
// "component_game" hides, and input is given back: opened later it would dim the map or the next
// level with a finish trigger that may never fire.
class TutorialStepController : public BaseController, public ITutorialStepController {
public:
    static constexpr char START_BOOSTERS_COMPLETE[] = "startBoostersComplete";
    static constexpr char COMPONENT_SPLASH_START[] = "component_splash_start";

    TutorialStepController(TutorialController& controller, std::shared_ptr<TutorialStepData> stepData);
    ~TutorialStepController() override;
    TutorialStepController(const TutorialStepController&) = delete;
    TutorialStepController& operator=(const TutorialStepController&) = delete;

    void triggerActivate(BaseTriggerController& trigger) override;
    const std::shared_ptr<TutorialStepData>& stepData() const override { return _stepData; }
    ITutorialController* tutorialController() const override;
    void isShown() override;
    void isHide() override;
    // Closed without being done: its start triggers are watched again, whatever its flags.
    void isSkipped();
    void requestProcessTutorialStepByTriggerId(std::uint32_t kind);
    void destruct() override;

    TutorialController& context() const { return _controller; }
    bool shown() const { return _isShown; }
    bool done() const { return _done; }
    // A delay or the wait for the start boosters runs.
    bool pending() const { return _delayCall != 0 || _boostersListener != 0; }
    const std::vector<std::unique_ptr<BaseTriggerController>>& startTriggers() const { return _startTriggerControllers; }
    const std::vector<std::unique_ptr<BaseTriggerController>>& finishTriggers() const { return _finishTriggerControllers; }

private:
    void makeTriggers();
    void watchStart(bool on);
    void watchFinish(bool on);
    bool waitsForStartBoosters() const;
    void beginPending();
    void endPending();
    void open();

    TutorialController& _controller;
    std::shared_ptr<TutorialStepData> _stepData;
    std::vector<std::unique_ptr<BaseTriggerController>> _startTriggerControllers;
    std::vector<std::unique_ptr<BaseTriggerController>> _finishTriggerControllers;
    bool _isShown = false;
    bool _done = false;
    SchedulerId _delayCall = 0;
    bool _inputBlocked = false;
    ListenerId _boostersListener = 0;
    ListenerId _gameHideListener = 0;
};

} // namespace wsp
