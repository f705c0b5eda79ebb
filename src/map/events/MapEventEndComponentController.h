#pragma once

#include <memory>

#include "core/components/BaseComponentController.h"
#include "map/events/EventWindowContext.h"

namespace wsp {

class EventPrototype;
class MapEventEndComponentViewer;

// The event end window's logic: says that the event named by the show parameter's "eventIdent"
// has run out; both buttons only close it, and it sends no analytics. The event is looked up in
// the events file, since its record may already hold the group's next event; an ident the file
// lacks closes the window at once, logged.
class MapEventEndComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_end";

    MapEventEndComponentController(MapEventEndComponentViewer& viewer, IBaseController* parent, EventWindowContext context);
    ~MapEventEndComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

    std::string_view logName() const { return "MapEventEndComponentController"; }

private:
    void close();
    void stopListening();

    MapEventEndComponentViewer& _viewer;
    EventWindowContext _context;
    std::shared_ptr<EventPrototype> _proto;
    ListenerId _closeListener = 0;
};

} // namespace wsp
