/*
 * Decides whether the map's video button shows at once, waits for the organizer to close, or stays
 * out, and then hands on to the base controller. At most one hide listener is held at a time, and
 * its id doubles as the waiting flag, 0 meaning no wait.
 */
#include "map/VideoAdControllerMap.h"

#include "core/events/ComponentManagerEvent.h"
#include "service_windows/VideoAdType.h"

namespace wsp {

VideoAdControllerMap::VideoAdControllerMap(IBaseController* parent, Services services, MapServices map)
    : VideoAdController(parent, std::move(services)), _map(std::move(map)) {}

// The listener captures `this`, so it must leave the dispatcher before the object is gone.
VideoAdControllerMap::~VideoAdControllerMap() { stopWaiting(); }

void VideoAdControllerMap::stopWaiting() {
    if (_hideListener != 0 && _map.componentEvents != nullptr) {
        _map.componentEvents->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hideListener);
    }
    _hideListener = 0;
}

void VideoAdControllerMap::tryToShowVideoAdButtons() {
    const Services& s = services();
    const bool onEventMap = _map.enteredMapEvent && _map.enteredMapEvent();
    const bool mapOpen = s.isOpened && s.isOpened(MAP_TRAVEL);
    if (checkShowVideoAdButton(VideoAdType::MAP) && !onEventMap && mapOpen) {
        if (s.isOpened(ORGANIZER) && _map.componentEvents != nullptr) {
            // A repeated call during the wait keeps the first listener, so one closing shows the
            // button once.
            if (_hideListener == 0) {
                _hideListener = _map.componentEvents->addEventListener(
                    ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
                        const Value& data = e.data();
                        // Other components hiding do not end the wait.
                        if (data.isNull() || data["name"].asString() != ORGANIZER) return;
                        stopWaiting();
                        if (services().show) services().show(VIDEO_BUTTON, Value());
                    });
            }
        } else if (s.show) {
            s.show(VIDEO_BUTTON, Value());
        }
    }
    VideoAdController::tryToShowVideoAdButtons();
}

} // namespace wsp
