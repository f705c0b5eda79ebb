#pragma once

#include <memory>

#include "core/IBaseController.h"

namespace wsp {

class BaseTriggerController;
class ITutorialController;
class TutorialStepData;

// One tutorial step at run time, as its triggers and the tutorial controller see it.
class ITutorialStepController : public virtual IBaseController {
public:
    // One of the step's triggers fired.
    virtual void triggerActivate(BaseTriggerController& trigger) = 0;
    virtual const std::shared_ptr<TutorialStepData>& stepData() const = 0;
    virtual ITutorialController* tutorialController() const = 0;
    // The controller opened and closed the step's overlay.
    virtual void isShown() = 0;
    virtual void isHide() = 0;
};

} // namespace wsp
