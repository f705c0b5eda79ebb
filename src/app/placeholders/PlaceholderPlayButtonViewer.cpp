#include "app/placeholders/PlaceholderPlayButtonViewer.h"

#include "core/ApplicationServices.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderPlayButtonViewer::show() {
    PlaceholderComponentViewer::show();

    const ApplicationServices* s = services();
    if (!_play) {
        _play = std::make_shared<Button>();
        _play->setName("_playButton");
        _play->addChild(std::make_shared<Quad>(BUTTON_WIDTH, BUTTON_HEIGHT, 0x4E9A3A));
        ILocalization* localization = s != nullptr ? s->localization() : nullptr;
        const std::string text = localization != nullptr ? localization->getLocalizedText("play_button") : "PLAY";
        auto label = std::make_shared<TextField>(BUTTON_WIDTH, BUTTON_HEIGHT, text, labelFont(), 34, 0xFFFFFF);
        label->setHAlign(HAlign::Center);
        label->setVAlign(VAlign::Center);
        label->setAutoScale(true);
        _play->addChild(label);
        _play->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(PLAY); });
    }
    _play->removeFromParent();
    // The button is the whole window; the key's panel would cover the map.
    for (const DisplayObjectPtr& child : children()) child->setVisible(false);
    addChild(_play);
    if (s != nullptr && s->stage != nullptr) {
        _play->setPosition((s->stage->stageWidth() - BUTTON_WIDTH) / 2,
                           s->stage->stageHeight() - BUTTON_HEIGHT - BUTTON_FROM_BOTTOM);
    }
}

} // namespace wsp
