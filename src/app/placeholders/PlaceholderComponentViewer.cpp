#include "app/placeholders/PlaceholderComponentViewer.h"

#include <algorithm>
#include <optional>

#include "core/components/UiBuilder.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/text/TextField.h"

namespace wsp {

PlaceholderComponentViewer::PlaceholderComponentViewer(const ComponentViewerArgs& args, BitmapFontPtr font)
    : BaseComponentViewer(args), _font(std::move(font)) {
    setName(args.componentName);
}

void PlaceholderComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_panel", _panel);
}

void PlaceholderComponentViewer::show() {
    BaseComponentViewer::show();
    if (!_panel) {
        _panel = std::make_shared<Quad>(PANEL_WIDTH, PANEL_HEIGHT, PANEL_COLOR);
        addChild(_panel);
    }
    if (!_label) {
        _label = std::make_shared<TextField>(PANEL_WIDTH - 16, PANEL_HEIGHT, _componentName, _font, 16, 0xFFFFFF);
        _label->setHAlign(HAlign::Center);
        _label->setVAlign(VAlign::Center);
        _label->setAutoScale(true);
    }
    // Above the layout, which a later show builds anew.
    _label->removeFromParent();
    addChild(_label);
    place();
    // A stand-in takes no touches: its stage-sized layout would otherwise swallow every touch
    // meant for the screens below it (the board among them).
    if (_coreView) _coreView->setTouchable(false);
    if (_layout) _layout->setTouchable(false);
    _panel->setTouchable(false);
    _label->setTouchable(false);
    // Without a layout the base announces nothing; the panel is all there is to show.
    if (!componentConfig()) {
        _startTweensCount = 1;
        tweenComplete();
    }
}

void PlaceholderComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    place();
}

void PlaceholderComponentViewer::place() {
    if (_uiBuilder == nullptr || !_panel || !_label) return;
    const Stage& stage = _uiBuilder->stage();
    // Panels of open placeholders step down the right edge instead of covering each other or the
    // middle of the screen, where the map's guide and the board stand.
    const double step = static_cast<double>(std::hash<std::string>{}(_componentName) % 8);
    const double x = stage.stageWidth() - PANEL_WIDTH - 8;
    // Below the top row, where the real counters and the event lives stand.
    const double y = 120 + step * (PANEL_HEIGHT + 4);
    _panel->setPosition(x, y);
    _label->setPosition(x + 8, y);
}

} // namespace wsp
