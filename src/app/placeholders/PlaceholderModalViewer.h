#pragma once

#include <memory>

#include "app/placeholders/PlaceholderComponentViewer.h"

namespace wsp {

class Button;

// PLACEHOLDER viewer of a window whose subsystem is not built yet and that dims the screen: the
// key's panel over a catcher as big as the stage, the window's close "_closeButton", so a tap
// anywhere or the back key lets the player out instead of leaving the map frozen under it. It
// announces "close"; its controller hides the window.
class PlaceholderModalViewer : public PlaceholderComponentViewer {
public:
    static constexpr const char* CLOSE = "close";

    using PlaceholderComponentViewer::PlaceholderComponentViewer;

    void show() override;
    void hide() override;
    std::string_view logName() const override { return "PlaceholderModalViewer"; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }

protected:
    void place() override;

private:
    std::shared_ptr<Button> _closeButton;
};

} // namespace wsp
