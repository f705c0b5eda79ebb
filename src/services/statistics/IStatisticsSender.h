#pragma once

#include <functional>
#include <string>

#include "platform/core/Value.h"

namespace wsp {

// The transport of analytics records: `send` hands one over and returns at once.
// `allowPosting` opens the way out once the player has consented; what was handed over before
// waits in the transport until then. `discardAll` empties the transport before a data removal
// (nothing is posted until `resumePosting`), and `stop` ends it for the run.
class IStatisticsSender {
public:
    virtual ~IStatisticsSender() = default;
    virtual void send(const std::string& type, const Value& record) = 0;
    virtual void allowPosting() {}
    virtual void discardAll(std::function<void()> done) {
        if (done) done();
    }
    virtual void resumePosting() {}
    virtual void stop() {}
};

} // namespace wsp
