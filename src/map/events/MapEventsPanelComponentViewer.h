#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class DisplayObjectContainer;
class EventButtonControl;
class EventsGroupData;

// The events panel's display ("component_events_panel"): one `EventButtonControl` per event to
// display, in the place of its type (the common row for map and ruler events, the safe's and the
// level cap's own places). Controls are kept for the panel's life and reused: the one already
// bound to the same record, else the first free one, else a new one. A tap on a control's tappable
// part is reported as "event_btn_click" with the event ident recorded when it was bound.
class MapEventsPanelComponentViewer : public BaseComponentViewer {
public:
    static constexpr double RELAYOUT_DELAY = 0.1;

    explicit MapEventsPanelComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~MapEventsPanelComponentViewer() override;

    void clear() override;
    void init(const std::vector<std::shared_ptr<EventsGroupData>>& groups);
    // The place of an event type; none for a type without a button.
    DisplayObjectContainer* placeOf(const std::string& type) const;

    // Every control made, in the order made.
    std::vector<std::shared_ptr<EventButtonControl>> _eventButtons;

    std::string_view logName() const override { return "MapEventsPanelComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<EventButtonControl> controlFor(const std::shared_ptr<EventsGroupData>& group);
    void listenPlaces();
    void stopListeningPlaces();

    std::shared_ptr<DisplayObjectContainer> _buttonsContainer;
    std::shared_ptr<DisplayObjectContainer> _safeBtnContainer;
    std::shared_ptr<DisplayObjectContainer> _levelcapBtnContainer;
    std::unordered_map<const EventDispatcher*, std::string> _idents;
    std::vector<std::pair<std::shared_ptr<DisplayObjectContainer>, ListenerId>> _placeListeners;
};

} // namespace wsp
