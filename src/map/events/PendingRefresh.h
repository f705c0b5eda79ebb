#pragma once

#include <memory>

#include "platform/anim/Scheduler.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

// One delayed refresh on the scheduler for the event counters that redraw once a second (the
// event lives, the events panel's times): a plain call its owner can cancel, which does nothing
// once the owner is gone.
class PendingRefresh {
public:
    template <class F>
    void schedule(Scheduler& scheduler, double seconds, F refresh) {
        std::weak_ptr<int> alive = _alive;
        _id = scheduler.delayCall(seconds, [this, alive, refresh] {
            if (alive.expired()) return;
            _id = 0;
            refresh();
        });
    }
    void cancel(Scheduler* scheduler) {
        if (_id != 0 && scheduler != nullptr) scheduler->cancel(_id);
        _id = 0;
    }
    bool pending() const { return _id != 0; }

private:
    SchedulerId _id = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
