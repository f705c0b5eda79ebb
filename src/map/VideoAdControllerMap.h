#pragma once

#include <functional>

#include "platform/events/EventDispatcher.h"
#include "service_windows/VideoAdController.h"

namespace wsp {

// The video-ad controller of the map build: once an advert has loaded it shows the map's video
// button when "map" videos are allowed, the player is on the main map and the map screen is open;
// while the organizer is open, only when the organizer closes.
class VideoAdControllerMap : public VideoAdController {
public:
    static constexpr char MAP_TRAVEL[] = "component_map_travel";
    static constexpr char ORGANIZER[] = "component_organizer";

    struct MapServices {
        std::function<bool()> enteredMapEvent;
        // Announces "componentHide" with {name}.
        EventDispatcher* componentEvents = nullptr;
    };

    VideoAdControllerMap(IBaseController* parent, Services services, MapServices map);
    ~VideoAdControllerMap() override;

    void tryToShowVideoAdButtons() override;

private:
    void stopWaiting();

    MapServices _map;
    ListenerId _hideListener = 0;
};

} // namespace wsp
