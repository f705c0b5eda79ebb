/*
 * Draws one cell per sector in the odds window. show() and setSectors() each set a flag and call
 * buildCells(), which works only once both flags are set, so their order is free. hide() clears
 * the cells, the list and both flags, so the next showing needs a new list and builds new cells.
 */
#include "map/windows/wheel/WheelHintComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "data/WheelOfFortuneRewardProto.h"
#include "map/windows/wheel/WheelRewardHintItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// The tap listener captures this with no life check, so it must be off the button before the
// viewer goes.
WheelHintComponentViewer::~WheelHintComponentViewer() { stopListening(); }

void WheelHintComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_oddsItems", _oddsItems);
}

void WheelHintComponentViewer::show() {
    BaseComponentViewer::show();
    stopListening();
    if (_closeButton) _tap = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { dispatchEventWith(CLOSE); });
    _shown = true;
    buildCells();
}

void WheelHintComponentViewer::setSectors(std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> sectors) {
    _sectors = std::move(sectors);
    _hasSectors = true;
    buildCells();
}

void WheelHintComponentViewer::buildCells() {
    // Cells already there stop a second build, so a new list given during the same showing is not
    // drawn.
    if (!_shown || !_hasSectors || !_oddsItems || !_cells.empty()) return;
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    BitmapFontPtr font = loader != nullptr ? loader->core().getFont(WheelRewardHintItem::FONT) : nullptr;
    for (std::size_t i = 0; i < _sectors.size(); ++i) {
        // Used without a check: the list must hold no null, and the controller skips those.
        const auto& sector = _sectors[i];
        TexturePtr picture = loader != nullptr ? loader->getTexture(sector->getImage().value_or("")) : nullptr;
        auto cell = std::make_shared<WheelRewardHintItem>(*sector, std::move(picture), font);
        // Left to right, then down: index 5 goes to column 5 % 2 = 1, row 5 / 2 = 2.
        cell->setPosition(WheelRewardHintItem::WIDTH * static_cast<double>(i % 2), WheelRewardHintItem::HEIGHT * static_cast<double>(i / 2));
        _oddsItems->addChild(cell);
        _cells.push_back(std::move(cell));
    }
}

void WheelHintComponentViewer::hide() {
    stopListening();
    for (const auto& cell : _cells) cell->removeFromParent();
    _cells.clear();
    _sectors.clear();
    _hasSectors = false;
    _shown = false;
    BaseComponentViewer::hide();
}

void WheelHintComponentViewer::stopListening() {
    if (_tap != 0 && _closeButton) _closeButton->removeEventListener(Button::TRIGGERED, _tap);
    _tap = 0;
}

} // namespace wsp
