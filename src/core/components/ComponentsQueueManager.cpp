/*
 * Holds show requests for components whose record has a queue configuration, so that one window is
 * let through while the others wait. An offer is either passed through at once or kept in a list
 * whose front belongs to the window let through. When a queued component hides, or a locker is
 * released, the list moves on: elements from the front are dropped, held or handed back to the
 * manager, depending on the lockers set at that moment. Requests handed back are removed here
 * first and reach the manager's show steps through the scheduler.
 */
#include "core/components/ComponentsQueueManager.h"

#include <algorithm>

#include "core/components/ComponentManager.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

// An absent list matches no locker, so a configuration without one is never removed or paused on
// its account.
bool lists(const std::optional<std::vector<std::string>>& list, const std::string& locker) {
    return list && std::find(list->begin(), list->end(), locker) != list->end();
}

} // namespace

ComponentsQueueManager::ComponentsQueueManager(ComponentManager& componentManager, Scheduler& scheduler)
    : _componentManager(componentManager), _scheduler(scheduler) {}

// Lockers are a set, not a counter: after two calls that lock the same string, a single unlock
// clears it.
void ComponentsQueueManager::setLocker(ControllerAccessLevel::Key, const std::string& locker, bool locked) {
    const auto found = std::find(_queueLockers.begin(), _queueLockers.end(), locker);
    if (locked) {
        if (found == _queueLockers.end()) _queueLockers.push_back(locker);
        return;
    }
    if (found == _queueLockers.end()) return;
    // The erase comes before the advance, so the queue is judged without the locker just released.
    _queueLockers.erase(found);
    tryAdvanceQueue();
}

bool ComponentsQueueManager::getLocker(ControllerAccessLevel::Key, std::string_view locker) const {
    return std::find(_queueLockers.begin(), _queueLockers.end(), locker) != _queueLockers.end();
}

bool ComponentsQueueManager::tryEnqueueComponent(ControllerAccessLevel::Key,
                                                 const std::shared_ptr<ComponentRegistryInfo>& info,
                                                 const Value& params, bool needResorting) {
    // Without a queue configuration the answer is "open now" and nothing is stored, so such a
    // component never holds up the queue.
    if (!info || !info->queueConfig) return false;
    const std::string& name = info->componentName();
    const auto queued = std::find_if(_componentQueue.begin(), _componentQueue.end(),
                                     [&](const ComponentQueueElement& e) { return e.componentName == name; });
    // The front element is the open window's: the manager turns that request away itself. A
    // window still waiting keeps waiting, in its place and with its first parameter: letting it
    // open at once would put it over the open window the queue keeps it from.
    if (queued != _componentQueue.end()) return queued != _componentQueue.begin();

    ComponentQueueElement element{name, params, needResorting, info};
    const std::int32_t priority = info->queueConfig->priority;
    // Behind the first element with a greater number, never in front of it: the front place
    // stays with the open window.
    const auto greater = std::find_if(_componentQueue.begin(), _componentQueue.end(), [&](const ComponentQueueElement& e) {
        return e.componentInfo && e.componentInfo->queueConfig && e.componentInfo->queueConfig->priority > priority;
    });
    // end() cannot be stepped past, so the case with no greater number appends instead. Equal
    // numbers do not count as greater: a 2 offered to a queue of 2, 2 goes last.
    if (greater == _componentQueue.end()) {
        _componentQueue.push_back(std::move(element));
    } else {
        _componentQueue.insert(greater + 1, std::move(element));
    }
    // The new element is already counted here. Offered to an empty queue it makes the size 1, so
    // the window opens and its element stays as the front; at size 2 or more the request waits.
    return _componentQueue.size() > 1;
}

void ComponentsQueueManager::onComponentHide(ControllerAccessLevel::Key, std::string_view componentName) {
    const auto found = std::find_if(_componentQueue.begin(), _componentQueue.end(),
                                    [&](const ComponentQueueElement& e) { return e.componentName == componentName; });
    if (found == _componentQueue.end()) return;
    found->dispose();
    _componentQueue.erase(found);
    // The advance is deferred to the scheduler, so no waiting window is released from inside the
    // hide that is still running. The weak token is checked before this object is touched.
    std::weak_ptr<int> alive = _alive;
    _scheduler.delayCall(0.0, [alive, this] {
        if (!alive.expired()) tryAdvanceQueue();
    });
}

// Keeps releasing from the front until the queue is empty or a pausing locker matches. With three
// elements and no lockers, all three are scheduled in one call; when they are offered again, the
// first to enter the empty queue opens and the others queue behind it.
void ComponentsQueueManager::tryAdvanceQueue() {
    while (!_componentQueue.empty()) {
        const ComponentQueueElement& front = _componentQueue.front();
        const ComponentQueueConfig* config =
            front.componentInfo && front.componentInfo->queueConfig ? front.componentInfo->queueConfig.get() : nullptr;
        bool remove = false;
        bool pause = false;
        if (config != nullptr) {
            // Lockers are tried in the order they were set and the first match decides. If the
            // first is in the pausing list and the second in the removing list, the element
            // pauses; one locker found in both lists removes.
            for (const std::string& locker : _queueLockers) {
                if (lists(config->removingLockers, locker)) {
                    remove = true;
                    break;
                }
                if (lists(config->pausingLockers, locker)) {
                    pause = true;
                    break;
                }
            }
        }
        if (pause) return;
        // Moved out before the erase, because the erase ends the life of what front and config
        // were read through.
        ComponentQueueElement element = std::move(_componentQueue.front());
        _componentQueue.erase(_componentQueue.begin());
        if (remove) continue;
        std::weak_ptr<int> alive = _alive;
        // The call owns the name and parameter, as the local element is gone by the time it runs.
        _scheduler.delayCall(0.0, [alive, this, name = std::move(element.componentName),
                                   params = std::move(element.additionalControllerParams),
                                   restack = element.needResorting] {
            if (!alive.expired()) _componentManager.showFromQueue(controllerKey(), name, params, restack);
        });
    }
}

} // namespace wsp
