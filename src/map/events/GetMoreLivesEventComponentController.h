#pragma once

#include <cstdint>
#include <memory>

#include "map/events/EventWindowContext.h"
#include "store/GetMoreLivesComponentController.h"

namespace wsp {

class EventData;
class GetMoreLivesMapComponentViewer;

// The event get-lives window's logic: the ordinary window's flow bought as "event_lives" at the
// entered event's "livesPrice", the count being the event lives the refill adds. The view hides
// while the purchase runs; on success the event's lives are filled to "livesMax", their recharge
// timer cleared, the profile saved and the hearts fly to the event lives counter's heart (the
// ordinary counter is hidden on an event map). No video is offered: its reward would be ordinary
// lives. Shown without an entered event it closes at once, logged.
class GetMoreLivesEventComponentController : public GetMoreLivesComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_get_lives";
    static constexpr const char* LIVES_COUNTER = "component_event_lives";

    GetMoreLivesEventComponentController(GetMoreLivesMapComponentViewer& viewer, IBaseController* parent, EventWindowContext context);

    void post_component_show() override;

    const std::shared_ptr<EventData>& event() const { return _event; }
    std::int32_t price() const { return _price; }
    std::string_view logName() const { return "GetMoreLivesEventComponentController"; }

protected:
    void handler_closeClick() override;
    bool livesFull() const override { return false; }
    void tryBuyLives() override;
    void purchaseSuccess() override;

private:
    GetMoreLivesMapComponentViewer& _mapViewer;
    EventWindowContext _context;
    std::shared_ptr<EventData> _event;
    std::int32_t _price = 0;
};

} // namespace wsp
