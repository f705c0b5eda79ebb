/*
 * Draws the quest list as a panel that is rebuilt from _rows instead of updated. setRows() stores
 * the rows and rebuilds only if a panel exists; before the first show they just wait for show(),
 * which calls build(). Taps leave as events carrying the row's index, so the viewer knows nothing
 * of the quests behind the rows.
 */
#include "app/placeholders/PlaceholderOrganizerViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlaceholderOrganizerViewer::show() {
    PlaceholderWindowViewer::show();
    build();
}

void PlaceholderOrganizerViewer::setRows(std::vector<Row> rows) {
    if (rows.size() > MAX_ROWS) rows.resize(MAX_ROWS);
    _rows = std::move(rows);
    if (_window) build();
}

void PlaceholderOrganizerViewer::build() {
    // The old panel goes as a whole, and its buttons with it, so no row of an earlier list stays
    // on screen or in _rowButtons.
    if (_window) _window->removeFromParent();
    _rowButtons.clear();
    // An empty list still takes the height of one row, for the "no quests" text. Each row needs 56
    // + 8 = 64, so two rows make a panel of 80 + 128 + 24 = 232, and none or one make 168.
    const double rowsHeight = static_cast<double>(std::max<std::size_t>(_rows.size(), 1)) * (ROW_HEIGHT + 8);
    const double height = 80 + rowsHeight + 24;
    _window = makePanel(WIDTH, height);
    auto title = makeText(WIDTH - 120, 60, text("organizer_quests_title"), 34);
    title->setPosition(60, 12);
    _window->addChild(title);
    auto close = makeButton(44, 44, CLOSE_COLOR, "X", CLOSE, 26);
    close->setName("_closeButton");
    close->setPosition(WIDTH - 44 - 8, 8);
    _window->addChild(close);

    const ApplicationServices* s = services();
    // The star is optional: without a loader or the texture, the rows show the price alone.
    TexturePtr star = s != nullptr && s->loader != nullptr ? s->loader->getTexture("icon_star") : nullptr;
    if (_rows.empty()) {
        auto none = makeText(WIDTH - 40, ROW_HEIGHT, text("organizer_no_quests"), 24, 0xC8D2DC);
        none->setPosition(20, 80);
        _window->addChild(none);
    }
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const Row& row = _rows[i];
        auto button = std::make_shared<Button>();
        // Named by its event and row, so a script can find it.
        button->setName(std::string(QUEST) + "_" + std::to_string(i));
        // The row's background, and its first child, so the name, price and star lie over it.
        button->addChild(std::make_shared<Quad>(WIDTH - 40, ROW_HEIGHT, row.affordable ? 0x4A6A8A : 0x3A4654));
        auto name = makeText(WIDTH - 160, ROW_HEIGHT, row.title, 24);
        name->setHAlign(HAlign::Left);
        name->setPosition(14, 0);
        button->addChild(name);
        auto price = makeText(60, ROW_HEIGHT, std::to_string(row.price), 26, row.affordable ? 0xFFFFFF : 0xA8B0B8);
        price->setHAlign(HAlign::Right);
        // The row is 460 - 40 = 420 wide. The price field starts at 310 and ends at 370, just left
        // of the star, which covers 374 to 410.
        price->setPosition(WIDTH - 40 - 60 - 50, 0);
        button->addChild(price);
        if (star) {
            auto icon = std::make_shared<Image>(star);
            icon->setWidth(36);
            icon->setHeight(36);
            icon->setPosition(WIDTH - 40 - 46, (ROW_HEIGHT - 36) / 2);
            icon->setTouchable(false);
            button->addChild(icon);
        }
        // Rows start at 80, below the title, in steps of 64: the third one (i = 2) sits at 208.
        button->setPosition(20, 80 + static_cast<double>(i) * (ROW_HEIGHT + 8));
        // The index is captured by value, so each button keeps its own. It matches the order given
        // to setRows(), which the receiver relies on to find the quest.
        button->addEventListener(Button::TRIGGERED, [this, i](const Event&) {
            dispatchEventWith(QUEST, false, Value(static_cast<double>(i)));
        });
        _window->addChild(button);
        _rowButtons.push_back(std::move(button));
    }
    // Positioned here because the height changes with the number of rows, so a new list needs
    // centring again.
    place();
    addChild(_window);
}

void PlaceholderOrganizerViewer::place() {
    PlaceholderWindowViewer::place();
    // There is no panel to centre until build() has run for the first time.
    if (!_window) return;
    // The panel's own height: its frame is its first child.
    const double height = _window->numChildren() > 0 ? _window->getChildAt(0)->height() : 0;
    _window->setPosition((stageWidth() - WIDTH) / 2, (stageHeight() - height) / 2);
}

} // namespace wsp
