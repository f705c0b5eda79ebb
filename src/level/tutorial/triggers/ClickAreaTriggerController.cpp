/*
 * Reports to the step when a stage touch ends within the highlighted area of the open overlay.
 */
#include "level/tutorial/triggers/ClickAreaTriggerController.h"

#include <optional>

#include "level/tutorial/TutorialController.h"
#include "level/tutorial/steps/TutorialStepController.h"
#include "platform/input/TouchEvent.h"

namespace wsp {

void ClickAreaTriggerController::addListener() {
    listen(step().context().stageEvents(), TouchEvent::TOUCH, [this](const Event& e) {
        const auto* touch = dynamic_cast<const TouchEvent*>(&e);
        if (touch == nullptr || !step().context().overlayOpen()) return;
        // Read at each event rather than when watching starts, so the current highlight counts.
        // Without one, no touch can match.
        const std::optional<Rectangle> area = step().context().illuminationRectangle();
        if (!area) return;
        for (const Touch& t : touch->touches()) {
            if (t.phase == TouchPhase::Ended && inside(*area, {t.globalX, t.globalY})) {
                triggerActivate();
                return;
            }
        }
    });
}

} // namespace wsp
