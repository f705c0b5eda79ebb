#pragma once

#include <memory>
#include <string>

#include "map/events/MapEventWindowViewer.h"

namespace wsp {

class DisplayObjectContainer;
class EventData;
class Image;
class TextField;

// The event help window's display ("component_event_help"): the event's title, its help text (or
// the caller's own text, or the "completed" text once the event is over), the play button's
// label ("button_play", or "button_return" with a blank on each side once the event is over) and
// the picture "help_" S. Reports "close" and "play".
class MapEventHelpComponentViewer : public MapEventWindowViewer {
public:
    static constexpr const char* PLAY = "play";

    explicit MapEventHelpComponentViewer(const ComponentViewerArgs& args) : MapEventWindowViewer(args, "_playBtn", PLAY) {}

    void init(const EventData& event, const std::string& customText);

    const std::shared_ptr<Button>& playBtn() const { return secondButton(); }
    const std::shared_ptr<TextField>& titleText() const { return _titleTf; }
    const std::shared_ptr<TextField>& descriptionText() const { return _descriptionTf; }
    const std::shared_ptr<Image>& picture() const { return _picture; }
    // The play button's label text, "" when the layout gives it none.
    std::string playLabel() const;

    std::string_view logName() const override { return "MapEventHelpComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _img;
    std::shared_ptr<TextField> _descriptionTf;
    std::shared_ptr<TextField> _titleTf;
    std::shared_ptr<Image> _picture;
};

} // namespace wsp
