#include "app/placeholders/PlaceholderWindowViewer.h"

#include "core/ApplicationServices.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderWindowViewer::show() {
    // Hides whatever children exist at this moment, so a subclass must add its own pieces after
    // this call or they vanish too.
    PlaceholderComponentViewer::show();
    // The window is its own pieces; the key's panel would stand over the map.
    for (const DisplayObjectPtr& child : children()) child->setVisible(false);
}

std::string PlaceholderWindowViewer::text(std::string_view key) const {
    const ApplicationServices* s = services();
    ILocalization* localization = s != nullptr ? s->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key) : std::string(key);
}

double PlaceholderWindowViewer::stageWidth() const {
    const ApplicationServices* s = services();
    // Without services or a stage the width is 0, so layout code must cope with that.
    return s != nullptr && s->stage != nullptr ? s->stage->stageWidth() : 0;
}

double PlaceholderWindowViewer::stageHeight() const {
    const ApplicationServices* s = services();
    return s != nullptr && s->stage != nullptr ? s->stage->stageHeight() : 0;
}

std::shared_ptr<TextField> PlaceholderWindowViewer::makeText(double width, double height, const std::string& label,
                                                             double size, std::uint32_t color) {
    auto field = std::make_shared<TextField>(width, height, label, labelFont(), size, color);
    field->setHAlign(HAlign::Center);
    field->setVAlign(VAlign::Center);
    field->setAutoScale(true);
    // The label spans the whole button face, so it must not become the touch target itself.
    field->setTouchable(false);
    return field;
}

std::shared_ptr<Button> PlaceholderWindowViewer::makeButton(double width, double height, std::uint32_t color,
                                                            const std::string& label, const std::string& event,
                                                            double size) {
    auto button = std::make_shared<Button>();
    // Named by its event, so a script can find it.
    button->setName(event);
    button->addChild(std::make_shared<Quad>(width, height, color));
    button->addChild(makeText(width, height, label, size));
    button->addEventListener(Button::TRIGGERED, [this, event](const Event&) { dispatchEventWith(event); });
    return button;
}

std::shared_ptr<Sprite> PlaceholderWindowViewer::makePanel(double width, double height) {
    auto panel = std::make_shared<Sprite>();
    panel->addChild(std::make_shared<Quad>(width, height, 0xC8D2DC));
    // Four less in size and shifted by 2 leaves a border of 2 on each side: 100 x 60 gives 96 x 56
    // at (2, 2).
    auto inner = std::make_shared<Quad>(width - 4, height - 4, WINDOW_COLOR);
    inner->setPosition(2, 2);
    panel->addChild(inner);
    return panel;
}

} // namespace wsp
