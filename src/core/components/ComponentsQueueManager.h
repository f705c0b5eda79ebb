#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "core/components/ComponentQueueElement.h"

namespace wsp {

class ComponentManager;
class Scheduler;

// The window queue: of the components whose records carry a queue configuration, one window is
// let through and the others wait in the order their priority numbers gave them when offered.
// Lockers, plain strings set and released by controllers, make a waiting window be dropped
// (removing) or hold the queue (pausing) when the queue moves on; they are not consulted when a
// request is offered, so a window offered to an empty queue opens whatever is set.
//
// The element of a window that was let through stays at the front until that window hides.
// Released requests go back to the manager through a zero-second delayed call, so they reach its
// show steps at the scheduler's next pass, in queue order, and are offered again there.
class ComponentsQueueManager : public ControllerAccessLevel {
public:
    static constexpr char LOCKER_GAMESCENE[] = "gamescene";
    static constexpr std::string_view LOG_NAME = "ComponentsQueueManager";

    ComponentsQueueManager(ComponentManager& componentManager, Scheduler& scheduler);

    // Locked: the locker is added unless set. Unlocked: a set locker is removed and the queue
    // advances at once; releasing one that is not set does nothing.
    void setLocker(ControllerAccessLevel::Key, const std::string& locker, bool locked);
    bool getLocker(ControllerAccessLevel::Key, std::string_view locker) const;

    // True when the request must wait; false when the window may open now.
    bool tryEnqueueComponent(ControllerAccessLevel::Key, const std::shared_ptr<ComponentRegistryInfo>& info,
                             const Value& params, bool needResorting);
    void onComponentHide(ControllerAccessLevel::Key, std::string_view componentName);

    // Front first: the open window's element, then the waiting ones.
    const std::vector<ComponentQueueElement>& componentQueue() const { return _componentQueue; }
    const std::vector<std::string>& queueLockers() const { return _queueLockers; }

    std::string_view logName() const { return LOG_NAME; }

private:
    void tryAdvanceQueue();

    ComponentManager& _componentManager;
    Scheduler& _scheduler;
    std::vector<ComponentQueueElement> _componentQueue;
    std::vector<std::string> _queueLockers;
    // Calls scheduled by the queue check it, so none reaches a queue that is gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
