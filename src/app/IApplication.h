#pragma once

namespace wsp {

// How the launcher holds the platform application: it only starts it.
class IApplication {
public:
    virtual ~IApplication() = default;
    virtual void start() = 0;
};

} // namespace wsp
