#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;
class TextField;

// The start-booster purchase window's display: the start booster's name and description, the
// pack's price and size, the picture of its type (the two others hidden), close and buy. It only
// shows what its controller hands it; the buttons are listened to by the controller.
class BuyStartBoostersComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "BuyStartBoostersComponentViewer";

    explicit BuyStartBoostersComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    // Name and description are text keys; the price a plain number.
    void fill(const std::string& type, const std::string& nameKey, const std::string& descriptionKey, std::int64_t price,
              std::int32_t packSize);
    // Nothing of a start booster: no texts, no picture.
    void showNothing();

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& buyButton() const { return _buyButton; }
    const std::shared_ptr<TextField>& titleText() const { return _titleText; }
    const std::shared_ptr<TextField>& descriptionText() const { return _descriptionTf; }
    const std::shared_ptr<TextField>& priceText() const { return _priceText; }
    const std::shared_ptr<TextField>& countText() const { return _countText; }
    // The picture of type "1", "2" or "3"; none for another.
    std::shared_ptr<DisplayObject> picture(const std::string& type) const;
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string localized(const std::string& key) const;

    std::shared_ptr<TextField> _titleText;
    std::shared_ptr<TextField> _descriptionTf;
    std::shared_ptr<TextField> _priceText;
    std::shared_ptr<TextField> _countText;
    std::shared_ptr<DisplayObject> _startBooster1;
    std::shared_ptr<DisplayObject> _startBooster2;
    std::shared_ptr<DisplayObject> _startBooster3;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _buyButton;
};

} // namespace wsp
