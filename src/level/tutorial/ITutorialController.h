#pragma once

#include "core/IBaseController.h"

namespace wsp {

class ITutorialStepController;

// What a tutorial step asks of the controller that decides when steps open and close.
class ITutorialController : public virtual IBaseController {
public:
    virtual void showStepTutorial(ITutorialStepController& step) = 0;
    virtual void requestOnHide(ITutorialStepController& step) = 0;
    virtual bool checkConditionsForShow(ITutorialStepController& step) = 0;
};

} // namespace wsp
