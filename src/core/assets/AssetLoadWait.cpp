/*
 * Joins the loader's completion and error events into one callback. Whichever comes first goes to
 * end(), which takes the callback out, removes both listeners through stop() and calls it last.
 */
#include "core/assets/AssetLoadWait.h"

#include "core/assets/IAssetLoader.h"
#include "core/events/LoaderEvent.h"

namespace wsp {

void AssetLoadWait::start(IAssetLoader& loader, Ended ended) {
    stop();
    _loader = &loader;
    _lifetime = loader.lifetime();
    _ended = std::move(ended);
    std::weak_ptr<int> alive = _alive;
    _complete = loader.addEventListener(LoaderEvent::LOADING_COMPLETE, [this, alive](const Event&) {
        if (!alive.expired()) end(nullptr);
    });
    _error = loader.addEventListener(LoaderEvent::LOADING_ERROR, [this, alive](const Event& event) {
        if (alive.expired()) return;
        // A local copy, since end() removes the listeners before the callback reads the failure.
        const Value failure = event.data();
        end(&failure);
    });
}

void AssetLoadWait::stop() {
    if (_loader != nullptr && !_lifetime.expired()) {
        // An id of 0 means that no listener is registered.
        if (_complete != 0) _loader->removeEventListener(LoaderEvent::LOADING_COMPLETE, _complete);
        if (_error != 0) _loader->removeEventListener(LoaderEvent::LOADING_ERROR, _error);
    }
    _loader = nullptr;
    _lifetime.reset();
    _complete = 0;
    _error = 0;
    _ended = nullptr;
}

void AssetLoadWait::end(const Value* failure) {
    // Once only; the callback may start a new wait or drop its owner.
    Ended ended = std::move(_ended);
    stop();
    if (ended) ended(failure);
}

} // namespace wsp
