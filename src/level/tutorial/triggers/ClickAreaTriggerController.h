#pragma once

#include "level/tutorial/TutorialStepData.h"
#include "platform/geom/Rectangle.h"
#include "level/tutorial/triggers/BaseTriggerController.h"

namespace wsp {

// Trigger kind 8. Fires on a touch that ends inside the overlay's highlight rectangle while the overlay is
// open.
class ClickAreaTriggerController : public BaseTriggerController {
public:
    ClickAreaTriggerController(TutorialStepController& step, std::shared_ptr<TutorialTriggerData> triggerData,
                               std::shared_ptr<TutorialStepData> stepData)
        : BaseTriggerController(step, std::move(triggerData)), _stepData(std::move(stepData)) {}

    // A point on the left or top edge is inside; on the right or bottom edge outside.
    static bool inside(const Rectangle& area, Point p) {
        return p.x >= area.x && p.x < area.x + area.width && p.y >= area.y && p.y < area.y + area.height;
    }

protected:
    void addListener() override;
    void removeListener() override { stopListening(); }

private:
    std::shared_ptr<TutorialStepData> _stepData;
};

} // namespace wsp
