#pragma once

#include <memory>
#include <string>

#include "platform/events/EventDispatcher.h"

#include "core/BaseController.h"
#include "level/tutorial/triggers/ITutorialTriggerController.h"

namespace wsp {

class TutorialStepController;
class TutorialTriggerData;

// Base of the trigger kinds. It never decides whether its step opens or closes: on its event it
// reports to the step. watch() and unwatch() keep a flag so that watching twice adds one listener;
// the kinds put their listeners in addListener() and take them out in removeListener().
class BaseTriggerController : public BaseController, public ITutorialTriggerController {
public:
    BaseTriggerController(TutorialStepController& step, std::shared_ptr<TutorialTriggerData> triggerData);
    ~BaseTriggerController() override = default;

    const std::shared_ptr<TutorialTriggerData>& triggerData() const { return _triggerData; }
    bool isStartTrigger() const;
    std::uint32_t getTriggerId() const override;

    void triggerActivate() override;
    void watch() override;
    void unwatch() override;
    bool watching() const { return _watching; }
    void destruct() override;

protected:
    virtual void addListener() {}
    virtual void removeListener() {}
    TutorialStepController& step() const { return _step; }
    // The one listener of a kind: added on a dispatcher that may be missing (then nothing is
    // heard), taken out again by stopListening().
    void listen(EventDispatcher* source, std::string type, EventDispatcher::Listener listener);
    void stopListening();

private:
    TutorialStepController& _step;
    std::shared_ptr<TutorialTriggerData> _triggerData;
    bool _watching = false;
    EventDispatcher* _source = nullptr;
    std::string _type;
    ListenerId _listener = 0;
};

} // namespace wsp
