#pragma once

#include <memory>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "map/events/EventWindowContext.h"
#include "map/events/PendingRefresh.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class EventsGroupData;
class MapEventsPanelComponentViewer;

// The events panel's logic: at each show it lists the groups whose event is to have a button, in
// the profile's order, has the viewer bind them, and refreshes every second while shown (one plain
// scheduler call at a time, cancelled by the hide): a control whose event no longer gets a button
// is freed, the others get the time left, or the cooldown left once completed, which also drives
// the events controller's expiry and issue checks. A tap enters a map event or opens the ruler,
// safe or level-cap window; an ident the player no longer holds does nothing.
class MapEventsPanelComponentController : public BaseComponentController {
public:
    static constexpr double REFRESH_DELAY = 1;

    MapEventsPanelComponentController(MapEventsPanelComponentViewer& viewer, IBaseController* parent, EventWindowContext context);
    ~MapEventsPanelComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    const std::vector<std::shared_ptr<EventsGroupData>>& displayed() const { return _groups; }
    bool refreshPending() const { return _pending.pending(); }
    std::string_view logName() const { return "MapEventsPanelComponentController"; }

private:
    void refresh();
    void cancelRefresh();
    void open(const std::string& ident);

    MapEventsPanelComponentViewer& _viewer;
    EventWindowContext _context;
    PendingRefresh _pending;
    std::vector<std::shared_ptr<EventsGroupData>> _groups;
    ListenerId _clickListener = 0;
};

} // namespace wsp
