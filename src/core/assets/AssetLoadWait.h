#pragma once

#include <functional>
#include <memory>

#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class IAssetLoader;

// How a window waits for the loader: it hears the end of the load once, whether the load
// completed or failed, and it never reaches a loader that is already gone. The loader is a
// shorter-lived service than the windows at the game's end, so the listeners are removed only
// while it lives (its weak lifetime handle says so); a listener left on a living loader holds
// nothing but this object's own handle and is removed when this object goes.
//
// `ended` gets null when the load completed and {url, text} when it failed or was abandoned;
// the window still checks what it needs, since another load may have brought it or taken it.
class AssetLoadWait {
public:
    using Ended = std::function<void(const Value* failure)>;

    AssetLoadWait() = default;
    AssetLoadWait(const AssetLoadWait&) = delete;
    AssetLoadWait& operator=(const AssetLoadWait&) = delete;
    ~AssetLoadWait() { stop(); }

    // Listens from now on; a wait already running is replaced.
    void start(IAssetLoader& loader, Ended ended);
    // Stops listening, without calling `ended`.
    void stop();
    bool waiting() const { return _complete != 0; }

private:
    void end(const Value* failure);

    IAssetLoader* _loader = nullptr;
    std::weak_ptr<const void> _lifetime;
    ListenerId _complete = 0;
    ListenerId _error = 0;
    Ended _ended;
    // The listeners' own handle on this object: a wait gone drops it.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
