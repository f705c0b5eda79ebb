/*
 * Shows the packs as tiles and turns taps into events for whoever listens to the viewer. Data
 * arrives through setBoosterPacksData, which builds the tiles, and update, which sets the two
 * texts for a booster. A tap plays a sound and is passed on as CLOSE or BUY_BOOSTER; nothing is
 * bought or hidden here. The tile list is rebuilt from scratch for each new set of data and
 * emptied on hide.
 */
#include "level/BuyBoosterComponentViewer.h"

#include <cmath>
#include <cstdio>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/UiBuilder.h"
#include "core/sound/SoundManager.h"
#include "level/BuyBoosterControl.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

// Only the first "=1=" is replaced, and a pattern without it comes back unchanged. Six significant
// digits are kept: "-=1=%" with 12.5 gives "-12.5%", and 33.33333333 is written as 33.3333.
std::string BuyBoosterComponentViewer::stickerText(const std::string& pattern, double discount) {
    char number[32];
    std::snprintf(number, sizeof number, "%.6g", discount);
    std::string out = pattern;
    const std::size_t at = out.find("=1=");
    if (at != std::string::npos) out.replace(at, 3, number);
    return out;
}

void BuyBoosterComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_headerTf", _headerTf);
    bindings.bind("_infoTf", _infoTf);
    bindings.bind("_boosterField", _boosterField);
}

void BuyBoosterComponentViewer::show() {
    BaseComponentViewer::show();
    if (_closeButton) {
        _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            playTap();
            dispatchEventWith(CLOSE);
        });
    }
}

void BuyBoosterComponentViewer::hide() {
    BaseComponentViewer::hide();
    disposeTiles();
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    _closeListener = 0;
}

void BuyBoosterComponentViewer::disposeTiles() {
    // Each tile is taken out of its parent before the list lets go of it; clearing the list alone
    // would leave the tiles on display.
    for (const auto& tile : _tiles) tile->removeFromParent(true);
    _tiles.clear();
}

void BuyBoosterComponentViewer::playTap() {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
}

// Without a localization the key itself is returned, so the window shows keys rather than empty
// texts.
std::string BuyBoosterComponentViewer::text(const std::string& key) const {
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key) : key;
}

void BuyBoosterComponentViewer::setBoosterPacksData(const Value& data) {
    // Clearing first makes a repeated call replace the tiles instead of adding to them.
    disposeTiles();
    if (_uiBuilder == nullptr) return;
    const auto boosterIndex = static_cast<std::int32_t>(data["boosterIndex"].asNumber());
    const auto count = static_cast<std::int32_t>(data["packCount"].asNumber());
    const std::string sticker = text("buy_booster_window_discount");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        // The cast gives null when nothing was created or the result is not a BuyBoosterControl;
        // the loop then stops, as every tile uses the same layout name.
        auto tile = std::dynamic_pointer_cast<BuyBoosterControl>(
            _uiBuilder->create(ControlArgs{CONTROL_NAME, _services, _assetManager, _animations}, BuyBoosterControl::CLASS_NAME));
        if (!tile) {
            log(*this, "no tiles without the layout", CONTROL_NAME);
            return;
        }
        const double discount = data["discount_" + n].asNumber();
        // The line stays empty for a discount of 0 or less, which tells the tile to hide its
        // sticker.
        std::optional<std::string> stickerLine;
        if (discount > 0) stickerLine = stickerText(sticker, discount);
        tile->init(static_cast<std::int32_t>(data["packIndex_" + n].asNumber()), boosterIndex, data["size_" + n].asString(),
                   data["price_" + n].asString(), stickerLine);
        tile->addEventListener(BuyBoosterControl::BUY_TRIGGERED, [this](const Event& e) {
            playTap();
            // The tile's data, its pack index, is passed on untouched under the viewer's own event
            // name.
            dispatchEventWith(BUY_BOOSTER, false, e.data());
        });
        if (_boosterField) _boosterField->addChild(tile);
        else addChild(tile);
        _tiles.push_back(tile);
    }
}

// The ident becomes part of the text key: "3" looks up "buy_booster_3_window_title" and
// "buy_booster_3_window_text".
void BuyBoosterComponentViewer::update(const std::string& boosterIdent) {
    if (_headerTf) _headerTf->setText(text("buy_booster_" + boosterIdent + "_window_title"));
    if (_infoTf) _infoTf->setText(text("buy_booster_" + boosterIdent + "_window_text"));
}

} // namespace wsp
