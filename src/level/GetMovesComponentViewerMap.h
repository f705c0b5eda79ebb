#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/GetMovesComponentViewer.h"

namespace wsp {

// The out-of-moves window on the map: on an event map the ordinary life is not at stake, the
// event's own life picture stands in the window, and at a stage that is no checkpoint the stage
// itself is lost (its tile comes first, and the cloud tells about it).
//
// The event map being played is read through a function the registration hands in (the map's
// profile holds it); this layer never sees the map's classes.
class GetMovesComponentViewerMap : public GetMovesComponentViewer {
public:
    // What the window needs of the entered event map.
    struct EnteredMapEvent {
        std::string sharedIdent;
        std::int32_t currentStage = 0;
        // The current stage's prototype is a checkpoint.
        bool checkPoint = false;
    };
    using EventSource = std::function<std::optional<EnteredMapEvent>()>;

    GetMovesComponentViewerMap(const ComponentViewerArgs& args, EventSource enteredMapEvent)
        : GetMovesComponentViewer(args), _enteredMapEvent(std::move(enteredMapEvent)) {}

    void show() override;
    void hide() override;

    std::string_view logName() const override { return "GetMovesComponentViewerMap"; }

protected:
    void calcLoosedItemsViews(std::vector<std::shared_ptr<LostItemControl>>& to) override;

private:
    std::optional<EnteredMapEvent> event() const;
    static bool stageIsLost(const EnteredMapEvent& event) { return event.currentStage > 0 && !event.checkPoint; }

    EventSource _enteredMapEvent;
};

} // namespace wsp
