#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// What the event windows' displays share: the close button ("_closeButton") reporting "close",
// and the one button more that each window names in its layout, reporting the window's own
// event. Both are listened to from the show to the hide only, so a hidden window reports nothing.
class MapEventWindowViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";

    void show() override;
    void hide() override;

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }

protected:
    // `buttonPart`: the layout's name of the second button; `buttonEvent`: what it reports.
    MapEventWindowViewer(const ComponentViewerArgs& args, std::string buttonPart, std::string buttonEvent)
        : BaseComponentViewer(args), _buttonPart(std::move(buttonPart)), _buttonEvent(std::move(buttonEvent)) {}

    void bindParts(LayoutBindings& bindings) override;
    const std::shared_ptr<Button>& secondButton() const { return _button; }

private:
    const std::string _buttonPart;
    const std::string _buttonEvent;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _button;
    ListenerId _closeListener = 0;
    ListenerId _buttonListener = 0;
};

} // namespace wsp
