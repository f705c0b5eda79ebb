/*
 * Draws the pre-level panel with its title and two buttons that announce PLAY and CLOSE. The panel
 * is built at the first show and reused, while the title is written again at each show.
 */
#include "app/placeholders/PlaceholderStartBoostersViewer.h"

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderStartBoostersViewer::show() {
    PlaceholderWindowViewer::show();
    if (!_window) {
        _window = makePanel(WIDTH, HEIGHT);
        _title = makeText(WIDTH - 40, 70, {}, 40);
        _title->setPosition(20, 24);
        _window->addChild(_title);
        auto play = makeButton(220, 72, BUTTON_COLOR, text("play_button"), PLAY, 34);
        // Gives x = (380 - 220) / 2 = 80 and y = 250 - 72 - 32 = 146.
        play->setPosition((WIDTH - 220) / 2, HEIGHT - 72 - 32);
        _window->addChild(play);
        auto close = makeButton(44, 44, CLOSE_COLOR, "X", CLOSE, 26);
        close->setName("_closeButton");
        close->setPosition(WIDTH - 44 - 8, 8);
        _window->addChild(close);
    }
    _title->setText(text("start_boosters_level") + " " + _level);
    place();
    _window->setVisible(true);
    _window->removeFromParent();
    addChild(_window);
}

void PlaceholderStartBoostersViewer::setLevel(const std::string& number) {
    // Kept in a field because the controller sets it before the show, when the title may not be
    // built yet; show() then reads it.
    _level = number;
    if (_title) _title->setText(text("start_boosters_level") + " " + _level);
}

void PlaceholderStartBoostersViewer::place() {
    PlaceholderWindowViewer::place();
    if (_window) _window->setPosition((stageWidth() - WIDTH) / 2, (stageHeight() - HEIGHT) / 2);
}

} // namespace wsp
