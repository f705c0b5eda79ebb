/*
 * Draws the stars counter as a panel with an optional icon and a number, and reports where the
 * icon sits on the stage. The panel is built at the first show; until then the setters have no
 * effect.
 */
#include "app/placeholders/PlaceholderStarsViewer.h"

#include <string>

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

namespace wsp {

void PlaceholderStarsViewer::show() {
    PlaceholderWindowViewer::show();
    if (!_window) {
        _window = makePanel(WIDTH, HEIGHT);
        const ApplicationServices* s = services();
        TexturePtr icon = s != nullptr && s->loader != nullptr ? s->loader->getTexture("icon_star") : nullptr;
        // Without the icon the panel still works, showing only the number.
        if (icon) {
            _star = std::make_shared<Image>(icon);
            // The side is 44 - 8 = 36, so an offset of 4 centres the icon vertically.
            const double side = HEIGHT - 8;
            _star->setWidth(side);
            _star->setHeight(side);
            _star->setPosition(6, 4);
            _window->addChild(_star);
        }
        // The text is 150 - 44 - 8 = 98 wide and starts at 44, which leaves 8 free at the right
        // edge.
        _count = makeText(WIDTH - HEIGHT - 8, HEIGHT, "0", 28);
        _count->setPosition(HEIGHT, 0);
        _window->addChild(_count);
        _window->setPosition(MARGIN, MARGIN);
    }
    _window->setVisible(true);
    _window->removeFromParent();
    addChild(_window);
}

void PlaceholderStarsViewer::setStars(int value) { setFakeStarsValue(value); }

void PlaceholderStarsViewer::setFakeStarsValue(int value) {
    if (_count) _count->setText(std::to_string(value));
}

Rectangle PlaceholderStarsViewer::getStarGlobalBounds() const {
    // Bounds are taken in stage coordinates, so the icon must be on the stage. Otherwise the
    // answer is a 44 by 44 square at the panel's corner.
    if (_star && _star->stage() != nullptr) return _star->getBounds(_star->stage());
    return Rectangle{MARGIN, MARGIN, HEIGHT, HEIGHT};
}

bool PlaceholderStarsViewer::touchable() const { return _window && _window->touchable(); }

void PlaceholderStarsViewer::setTouchable(bool touchable) {
    if (_window) _window->setTouchable(touchable);
}

} // namespace wsp
