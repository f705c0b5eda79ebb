#pragma once

#include <memory>
#include <string_view>

#include "app/placeholders/PlaceholderWindowViewer.h"

namespace wsp {

class Button;
class Sprite;

// PLACEHOLDER viewer of the bank "component_new_bank" until the bank window exists: a centred
// panel with the bank's title and a close button, which announces "close" on the viewer. A
// purchase short of cash waits in the bank, so the player needs a way out that fails it.
class PlaceholderBankViewer : public PlaceholderWindowViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr double WIDTH = 420;
    static constexpr double HEIGHT = 220;

    using PlaceholderWindowViewer::PlaceholderWindowViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderBankViewer"; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }

protected:
    void place() override;

private:
    std::shared_ptr<Sprite> _window;
    std::shared_ptr<Button> _closeButton;
};

} // namespace wsp
