#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class BuyBoosterControl;
class Button;
class TextField;

// The buy-booster window's display: a title, an explanation, a close button and one tile per
// pack in "_boosterField". Tiles are made at every showing and disposed at every hide; a missing
// tile layout leaves the window with its texts and close button only.
class BuyBoosterComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* BUY_BOOSTER = "buyBooster";
    static constexpr const char* CONTROL_NAME = "control_get_booster";

    explicit BuyBoosterComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;
    // Keys: boosterIndex, packCount, and per pack i "packIndex_i", "size_i", "price_i", "discount_i".
    void setBoosterPacksData(const Value& boosterPackObject);
    void update(const std::string& boosterIdent);

    const std::vector<std::shared_ptr<BuyBoosterControl>>& tiles() const { return _tiles; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextField>& headerTf() const { return _headerTf; }
    const std::shared_ptr<TextField>& infoTf() const { return _infoTf; }

    std::string_view logName() const override { return "BuyBoosterComponentViewer"; }

    // "=1=" of the sticker text replaced by the discount, written without trailing zeros (12.5, 20).
    static std::string stickerText(const std::string& pattern, double discount);

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void playTap();
    std::string text(const std::string& key) const;
    void disposeTiles();

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<TextField> _headerTf;
    std::shared_ptr<TextField> _infoTf;
    std::shared_ptr<DisplayObjectContainer> _boosterField;
    std::vector<std::shared_ptr<BuyBoosterControl>> _tiles;
    ListenerId _closeListener = 0;
};

} // namespace wsp
