#pragma once

#include <string>

#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 10. Fires on any event of the type given by the value that reaches the stage.
class ClickButtonTriggerController : public BaseTriggerController {
public:
    ClickButtonTriggerController(TutorialStepController& step, std::shared_ptr<TutorialTriggerData> triggerData,
                                 std::string eventType)
        : BaseTriggerController(step, std::move(triggerData)), _eventType(std::move(eventType)) {}

    const std::string& eventType() const { return _eventType; }

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }

private:
    std::string _eventType;
};

} // namespace wsp
