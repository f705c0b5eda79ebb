#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentController.h"
#include "map/events/EventWindowContext.h"

namespace wsp {

class EventData;
class EventPrototype;
class MapEventStartComponentViewer;

// The event start window's logic: announces a newly issued event (the show parameter names it by
// "eventIdent") and, for a map event, enters it on play. Play looks the event up again, so an
// event the player no longer holds is not entered and the window only closes; an ident that
// names no event at all closes the window at once, logged.
class MapEventStartComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_start";

    MapEventStartComponentController(MapEventStartComponentViewer& viewer, IBaseController* parent, EventWindowContext context);
    ~MapEventStartComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<EventData>& event() const { return _event; }
    std::string_view logName() const { return "MapEventStartComponentController"; }

private:
    void sendConversionEvent(const std::string& action) const;
    void close();
    void play();
    void stopListening();

    MapEventStartComponentViewer& _viewer;
    EventWindowContext _context;
    std::shared_ptr<EventData> _event;
    std::shared_ptr<EventPrototype> _proto;
    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
};

} // namespace wsp
