#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentController.h"
#include "map/events/EventWindowContext.h"

namespace wsp {

class EventData;
class MapEventHelpComponentViewer;

// The event help window's logic. The show parameter names the event by "eventData" (its ident)
// and may bring a "customText". Play leaves an event that is over or has no stage left to play,
// starts the current stage of a map event, or for a safe closes the safe window and starts the
// next main level; for other types it does nothing. Every hide sends the "hide" record and drops
// the event. An ident the player no longer holds closes the window at once, logged.
class MapEventHelpComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_help";
    static constexpr const char* SAFE_WINDOW = "component_event_safe_window";

    MapEventHelpComponentController(MapEventHelpComponentViewer& viewer, IBaseController* parent, EventWindowContext context);
    ~MapEventHelpComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    const std::shared_ptr<EventData>& event() const { return _event; }
    std::string_view logName() const { return "MapEventHelpComponentController"; }

private:
    void sendConversionEvent(const std::string& action) const;
    void close();
    void play();
    void stopListening();

    MapEventHelpComponentViewer& _viewer;
    EventWindowContext _context;
    std::shared_ptr<EventData> _event;
    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
};

} // namespace wsp
