#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "core/BaseController.h"
#include "core/IBankController.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

// PLACEHOLDER for "bank_controller" until the store exists: behaves as the bank does when in-app
// billing is unsupported, calling back 0.1 s later without products.
class PlaceholderBankController : public BaseController, public IBankController {
public:
    static constexpr double UNSUPPORTED_DELAY = 0.1;

    PlaceholderBankController(IBaseController* parent, Scheduler& scheduler)
        : BaseController(parent), _scheduler(scheduler) {}
    ~PlaceholderBankController() override { _scheduler.cancel(_pending); }

    void loadExternalProducts(std::function<void()> onComplete) override {
        _pending = _scheduler.delayCall(UNSUPPORTED_DELAY, [done = std::move(onComplete)] {
            if (done) done();
        });
    }

private:
    Scheduler& _scheduler;
    SchedulerId _pending = 0;
};

} // namespace wsp
