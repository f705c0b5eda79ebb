/*
 * Builds the booster panel once, at the first show, and reuses it afterwards. Ident and panel may
 * come in either order: setBooster() stores the ident, and both it and show() call fillTexts(),
 * which writes to whichever fields exist.
 */
#include "app/placeholders/PlaceholderNewStartBoosterViewer.h"

#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderNewStartBoosterViewer::show() {
    PlaceholderWindowViewer::show();
    if (!_window) {
        _window = makePanel(WIDTH, HEIGHT);
        _title = makeText(WIDTH - 40, 56, {}, 34);
        _title->setPosition(20, 18);
        _window->addChild(_title);
        _description = makeText(WIDTH - 40, 70, {}, 22, 0xC8D2DC);
        _description->setPosition(20, 80);
        _window->addChild(_description);
        auto ok = makeButton(180, 64, BUTTON_COLOR, text("button_ok"), OK, 30);
        // Centred, with 24 left below: x is (420 - 180) / 2 = 120 and y is 250 - 64 - 24 = 162.
        ok->setPosition((WIDTH - 180) / 2, HEIGHT - 64 - 24);
        _window->addChild(ok);
    }
    fillTexts();
    // The base hides every child at a show, this window from the last one too.
    _window->setVisible(true);
    place();
    // Taken out and added again so that it is the last child, above the others.
    _window->removeFromParent();
    addChild(_window);
}

void PlaceholderNewStartBoosterViewer::setBooster(const std::string& ident) {
    _booster = ident;
    fillTexts();
}

void PlaceholderNewStartBoosterViewer::fillTexts() {
    // The ident ends the text key: "2" looks up "start_booster_title_2".
    if (_title) _title->setText(text("start_booster_title_" + _booster));
    if (_description) _description->setText(text("start_booster_description_" + _booster));
}

void PlaceholderNewStartBoosterViewer::place() {
    PlaceholderWindowViewer::place();
    if (_window) _window->setPosition((stageWidth() - WIDTH) / 2, (stageHeight() - HEIGHT) / 2);
}

} // namespace wsp
