/*
 * Draws the play button with its caption and level number, and turns a tap on it into a PLAY event
 * on the viewer. The parts are built at the first show and reused afterwards.
 */
#include "app/placeholders/PlaceholderPlayButtonViewer.h"

#include "platform/display/Quad.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderPlayButtonViewer::show() {
    PlaceholderWindowViewer::show();
    if (!_play) {
        _play = std::make_shared<Button>();
        _play->setName("_playButton");
        _play->addChild(std::make_shared<Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, BUTTON_COLOR));
        auto label = makeText(BUTTON_WIDTH, 54, text("play_button"), 34);
        label->setPosition(0, 4);
        _play->addChild(label);
        _level = makeText(BUTTON_WIDTH, 26, {}, 22, 0xE8F4D8);
        _level->setPosition(0, 52);
        _play->addChild(_level);
        _play->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(PLAY); });
    }
    _play->setVisible(true);
    _play->removeFromParent();
    addChild(_play);
    place();
}

void PlaceholderPlayButtonViewer::place() {
    PlaceholderWindowViewer::place();
    // On a 1024 by 650 stage this gives x = (1024 - 220) / 2 = 402 and y = 650 - 84 - 40 = 526.
    if (_play) _play->setPosition((stageWidth() - BUTTON_WIDTH) / 2, stageHeight() - BUTTON_HEIGHT - BUTTON_FROM_BOTTOM);
}

void PlaceholderPlayButtonViewer::setLevel(const std::string& number) {
    // A number set before the first show is dropped, as the label doesn't exist yet.
    if (_level) _level->setText(number);
}

} // namespace wsp
