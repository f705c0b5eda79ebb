#include "app/placeholders/PlaceholderModalViewer.h"

#include "core/components/UiBuilder.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderModalViewer::show() {
    PlaceholderComponentViewer::show();
    if (!_closeButton) {
        _closeButton = std::make_shared<Button>();
        _closeButton->setName("_closeButton");
        // Its look stays the panel's: the catcher itself is not seen.
        _closeButton->pressedScale = 1;
        _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CLOSE); });
    }
    place();
    // Below the panel and its label, which take no touches themselves.
    _closeButton->removeFromParent();
    addChildAt(_closeButton, 0);
}

void PlaceholderModalViewer::place() {
    PlaceholderComponentViewer::place();
    if (!_closeButton) return;
    // The catcher covers the whole stage, whatever its size.
    _closeButton->removeChildren();
    const double width = _uiBuilder != nullptr ? _uiBuilder->stage().stageWidth() : PANEL_WIDTH;
    const double height = _uiBuilder != nullptr ? _uiBuilder->stage().stageHeight() : PANEL_HEIGHT;
    auto catcher = std::make_shared<Quad>(width, height, 0x000000);
    catcher->setAlpha(0);
    _closeButton->addChild(catcher);
}

void PlaceholderModalViewer::hide() {
    if (_closeButton) _closeButton->removeFromParent();
    PlaceholderComponentViewer::hide();
}

} // namespace wsp
