#pragma once

#include <memory>
#include <vector>

#include "store/GetMoreLivesComponentViewer.h"

namespace wsp {

class EventData;
class Image;

// The event get-lives window's display ("component_event_get_lives"): the ordinary window's parts
// plus the event's picture "get_lives_" S centred across `_liveImg`. Its layout has no row of
// hearts: the five hearts "lives_" S are made for each flight on top of the stage, from the buy
// button, and removed when the window hides.
class GetMoreLivesMapComponentViewer : public GetMoreLivesComponentViewer {
public:
    explicit GetMoreLivesMapComponentViewer(const ComponentViewerArgs& args) : GetMoreLivesComponentViewer(args) {}

    void hide() override;
    void initForEvent(const std::shared_ptr<EventData>& event);
    void playHeartAnimation() override;

    const std::shared_ptr<Image>& picture() const { return _picture; }
    const std::vector<std::shared_ptr<Image>>& flyingHearts() const { return _flying; }

    std::string_view logName() const override { return "GetMoreLivesMapComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void initTweenableImages() override {}

private:
    void removeFlyingHearts();

    std::shared_ptr<DisplayObjectContainer> _liveImg;
    std::shared_ptr<Image> _picture;
    std::shared_ptr<EventData> _event;
    std::vector<std::shared_ptr<Image>> _flying;
};

} // namespace wsp
