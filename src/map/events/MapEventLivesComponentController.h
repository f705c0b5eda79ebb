#pragma once

#include <memory>

#include "core/components/BaseComponentController.h"
#include "core/utils/RepeatableRefresh.h"
#include "map/events/EventWindowContext.h"
#include "map/events/PendingRefresh.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class EventData;
class MapEventLivesComponentViewer;

// The event lives counter's logic: binds the entered map event at each show and refreshes the
// counter at once, on every "change" of the event's lives or unlimited-life timer, and once a
// second while lives are missing, on one chain of plain scheduler calls: scheduling cancels the
// one pending, and a refresh asked for while one runs (a life granted inside it) runs right after
// it instead of inside. A tap opens the event get-lives window, blocking the counter until that
// window hides. Shown without an entered event it closes at once, logged.
class MapEventLivesComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_event_lives";
    static constexpr const char* GET_LIVES = "component_event_get_lives";
    static constexpr double REFRESH_DELAY = 1;

    MapEventLivesComponentController(MapEventLivesComponentViewer& viewer, IBaseController* parent, EventWindowContext context);
    ~MapEventLivesComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    void destruct() override;

    const std::shared_ptr<EventData>& event() const { return _event; }
    // Whether a refresh is pending.
    bool refreshPending() const { return _pending.pending(); }
    std::string_view logName() const { return "MapEventLivesComponentController"; }

private:
    void refresh();
    void refreshStep();
    void cancelRefresh();
    void stopListening();

    MapEventLivesComponentViewer& _viewer;
    EventWindowContext _context;
    std::shared_ptr<EventData> _event;
    PendingRefresh _pending;
    RepeatableRefresh _refresh;
    ListenerId _livesListener = 0;
    ListenerId _unlimListener = 0;
    ListenerId _tapListener = 0;
    ListenerId _hideListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
