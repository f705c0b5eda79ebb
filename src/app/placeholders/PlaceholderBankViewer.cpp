/*
 * Builds the bank panel once, at the first show, and reuses it at later ones. Each show makes it
 * visible, centres it through place() and puts it on top. Until the panel is built, place() has
 * only the base's work to do.
 */
#include "app/placeholders/PlaceholderBankViewer.h"

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderBankViewer::show() {
    PlaceholderWindowViewer::show();
    if (!_window) {
        _window = makePanel(WIDTH, HEIGHT);
        auto title = makeText(WIDTH - 40, 56, text("bank_title"), 36);
        title->setPosition(20, 24);
        _window->addChild(title);
        _closeButton = makeButton(200, 64, CLOSE_COLOR, text("button_return"), CLOSE, 30);
        _closeButton->setName("_closeButton");
        _closeButton->setPosition((WIDTH - 200) / 2, HEIGHT - 64 - 28);
        _window->addChild(_closeButton);
    }
    // The base hides every child at a show, this window from the last one too.
    _window->setVisible(true);
    place();
    // Taking the panel out and adding it again moves it above children added since the last show.
    _window->removeFromParent();
    addChild(_window);
}

void PlaceholderBankViewer::place() {
    PlaceholderWindowViewer::place();
    if (_window) _window->setPosition((stageWidth() - WIDTH) / 2, (stageHeight() - HEIGHT) / 2);
}

} // namespace wsp
