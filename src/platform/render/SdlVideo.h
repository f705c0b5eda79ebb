#pragma once

#include <memory>
#include <string>

namespace wsp {

// Keeps SDL's video subsystem open for one backend. SDL counts subsystem users itself, so several
// backends may come and go in one process. The first open also pins video and the GL library for
// the rest of the process: tearing Mesa's EGL/GLX down leaks inside the driver (and unloads it, so
// the leak checker cannot even name it), and bringing it up again costs tens of milliseconds per
// backend. The price is one video driver per process: once headless GL is up, a window is refused
// with an error (and the other way round) instead of silently getting the wrong driver.
class SdlVideo {
public:
    enum class Driver { Display, Offscreen };

    // Null with `error` set when video cannot be opened with that driver.
    static std::unique_ptr<SdlVideo> open(Driver driver, std::string& error);
    ~SdlVideo();

    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

private:
    SdlVideo() = default;
};

} // namespace wsp
