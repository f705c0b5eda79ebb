#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/placeholders/PlaceholderComponentViewer.h"

namespace wsp {

class Button;
class Sprite;
class TextField;

// PLACEHOLDER base of the map windows' stand-ins that take taps (play button, stars counter,
// pre-level window, organizer): the key's panel is hidden and the subclass builds its own
// pieces in code, with the panel colours and the label font of every stand-in. Texts come from
// the localisation, the key itself where there is none.
class PlaceholderWindowViewer : public PlaceholderComponentViewer {
public:
    static constexpr std::uint32_t WINDOW_COLOR = 0x2E3B4A;
    static constexpr std::uint32_t BUTTON_COLOR = 0x4E9A3A;
    static constexpr std::uint32_t CLOSE_COLOR = 0x8A3A3A;

    using PlaceholderComponentViewer::PlaceholderComponentViewer;

    void show() override;

protected:
    std::string text(std::string_view key) const;
    double stageWidth() const;
    double stageHeight() const;
    // A button of one colour with its text centred; "triggered" dispatches event on this viewer.
    std::shared_ptr<Button> makeButton(double width, double height, std::uint32_t color, const std::string& label,
                                       const std::string& event, double size = 28);
    std::shared_ptr<TextField> makeText(double width, double height, const std::string& label, double size,
                                        std::uint32_t color = 0xFFFFFF);
    // A panel of the window colour with a thin light frame.
    std::shared_ptr<Sprite> makePanel(double width, double height);
};

} // namespace wsp
