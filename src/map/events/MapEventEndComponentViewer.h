#pragma once

#include <memory>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class EventPrototype;
class Image;
class TextField;

// The event end window's display ("component_event_end"): "the event is over", shrunk to fit its
// box, above the event's S "_icon" standing on the bottom of `_eventImg`. Both buttons report
// "close".
class MapEventEndComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* MESSAGE = "event_over_description";

    explicit MapEventEndComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;
    void init(const EventPrototype& proto);

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& okBtn() const { return _okBtn; }
    const std::shared_ptr<TextField>& messageText() const { return _messageTf; }
    const std::shared_ptr<Image>& picture() const { return _picture; }
    const std::shared_ptr<DisplayObjectContainer>& pictureBox() const { return _eventImg; }

    std::string_view logName() const override { return "MapEventEndComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObjectContainer> _eventImg;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _okBtn;
    std::shared_ptr<TextField> _messageTf;
    std::shared_ptr<Image> _picture;
    ListenerId _closeListener = 0;
    ListenerId _okListener = 0;
};

} // namespace wsp
