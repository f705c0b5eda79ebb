#pragma once

#include <memory>

#include "map/events/MapEventWindowViewer.h"

namespace wsp {

class DisplayObjectContainer;
class EventPrototype;
class Image;
class TextField;

// The event end window's display ("component_event_end"): "the event is over", shrunk to fit its
// box, above the event's S "_icon" standing on the bottom of `_eventImg`. Both buttons report
// "close".
class MapEventEndComponentViewer : public MapEventWindowViewer {
public:
    static constexpr const char* MESSAGE = "event_over_description";

    explicit MapEventEndComponentViewer(const ComponentViewerArgs& args) : MapEventWindowViewer(args, "_okBtn", CLOSE) {}

    void init(const EventPrototype& proto);

    const std::shared_ptr<Button>& okBtn() const { return secondButton(); }
    const std::shared_ptr<TextField>& messageText() const { return _messageTf; }
    const std::shared_ptr<Image>& picture() const { return _picture; }
    const std::shared_ptr<DisplayObjectContainer>& pictureBox() const { return _eventImg; }

    std::string_view logName() const override { return "MapEventEndComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _eventImg;
    std::shared_ptr<TextField> _messageTf;
    std::shared_ptr<Image> _picture;
};

} // namespace wsp
