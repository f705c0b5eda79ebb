#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/placeholders/PlaceholderWindowViewer.h"

namespace wsp {

class Button;
class TextField;

// PLACEHOLDER viewer of the map's play button "component_main_play" until the map windows exist:
// a button at the bottom centre of the stage with the next level's number under its text, which
// announces "play" on itself.
class PlaceholderPlayButtonViewer : public PlaceholderWindowViewer {
public:
    static constexpr const char* PLAY = "play";
    static constexpr double BUTTON_WIDTH = 220;
    static constexpr double BUTTON_HEIGHT = 84;
    static constexpr double BUTTON_FROM_BOTTOM = 40;

    using PlaceholderWindowViewer::PlaceholderWindowViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderPlayButtonViewer"; }
    // The level as the player reads it ("7"); empty when no level is open.
    void setLevel(const std::string& number);

    const std::shared_ptr<Button>& playButton() const { return _play; }
    const std::shared_ptr<TextField>& levelText() const { return _level; }

protected:
    void place() override;

private:
    std::shared_ptr<Button> _play;
    std::shared_ptr<TextField> _level;
};

} // namespace wsp
