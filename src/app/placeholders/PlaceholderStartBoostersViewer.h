#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/placeholders/PlaceholderWindowViewer.h"

namespace wsp {

class Sprite;
class TextField;

// PLACEHOLDER viewer of the pre-level window "component_start_boosters" until the map windows
// exist: a centred panel with the level's number, a play button and a close button, which
// announce "play" and "close" on the viewer.
class PlaceholderStartBoostersViewer : public PlaceholderWindowViewer {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* CLOSE = "close";
    static constexpr double WIDTH = 380;
    static constexpr double HEIGHT = 250;

    using PlaceholderWindowViewer::PlaceholderWindowViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderStartBoostersViewer"; }
    void setLevel(const std::string& number);

    const std::shared_ptr<TextField>& title() const { return _title; }

protected:
    void place() override;

private:
    std::shared_ptr<Sprite> _window;
    std::shared_ptr<TextField> _title;
    std::string _level;
};

} // namespace wsp
