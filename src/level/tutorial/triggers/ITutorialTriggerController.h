#pragma once

#include <cstdint>

#include "core/IBaseController.h"

namespace wsp {

// A tutorial trigger: listens only while its step tells it to watch, and reports to its step.
class ITutorialTriggerController : public virtual IBaseController {
public:
    virtual void triggerActivate() = 0;
    virtual void watch() = 0;
    virtual void unwatch() = 0;
    // The kind, from bits 4-11 of the flags.
    virtual std::uint32_t getTriggerId() const = 0;
};

} // namespace wsp
