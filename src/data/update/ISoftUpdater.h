#pragma once

#include <functional>

namespace wsp {

// The start-up check for a data update made for this client version. The callback takes no
// arguments and runs exactly once, whatever happens.
class ISoftUpdater {
public:
    virtual ~ISoftUpdater() = default;
    virtual void check(std::function<void()> callback) = 0;
};

} // namespace wsp
