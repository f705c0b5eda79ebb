#pragma once

#include <memory>
#include <string_view>

#include "app/placeholders/PlaceholderComponentViewer.h"

namespace wsp {

class Button;

// PLACEHOLDER viewer of the map's play button "component_main_play" until the map windows exist:
// a button at the bottom centre of the stage, which announces "play" on itself.
class PlaceholderPlayButtonViewer : public PlaceholderComponentViewer {
public:
    static constexpr const char* PLAY = "play";
    static constexpr double BUTTON_WIDTH = 220;
    static constexpr double BUTTON_HEIGHT = 72;
    static constexpr double BUTTON_FROM_BOTTOM = 40;

    using PlaceholderComponentViewer::PlaceholderComponentViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderPlayButtonViewer"; }
    const std::shared_ptr<Button>& playButton() const { return _play; }

private:
    std::shared_ptr<Button> _play;
};

} // namespace wsp
