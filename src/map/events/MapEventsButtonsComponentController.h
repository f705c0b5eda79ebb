#pragma once

#include <memory>

#include "core/components/BaseComponentController.h"
#include "map/events/EventWindowContext.h"

namespace wsp {

class EventData;
class MapEventsButtonsComponentViewer;

// The event map buttons' logic, bound to the entered map event at each show (the play label is set
// then only): play returns to the main map once the event is over or has no stage left, else
// starts the current stage; help opens the event's help window; return leaves the event map.
// Shown without an entered event the buttons only return to the main map.
class MapEventsButtonsComponentController : public BaseComponentController {
public:
    MapEventsButtonsComponentController(MapEventsButtonsComponentViewer& viewer, IBaseController* parent, EventWindowContext context);
    ~MapEventsButtonsComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<EventData>& event() const { return _event; }
    std::string_view logName() const { return "MapEventsButtonsComponentController"; }

private:
    void play();
    void help();
    void leave();
    void stopListening();

    MapEventsButtonsComponentViewer& _viewer;
    EventWindowContext _context;
    std::shared_ptr<EventData> _event;
    ListenerId _listeners[3] = {0, 0, 0};
};

} // namespace wsp
