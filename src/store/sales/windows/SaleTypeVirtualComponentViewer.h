#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class Image;
class SalePrototype;
class TextField;

// The cash sale window's display ("component_sales_type_virtual"): countdown, price, the
// description the sale's picture chooses, the picture in `_imagePlaceholder` and the close and
// buy buttons. The viewer keeps the sale it was given so a rebuilt layout (a turn of the stage)
// gets its picture and texts back; its hide drops the picture.
class SaleTypeVirtualComponentViewer : public BaseComponentViewer {
public:
    explicit SaleTypeVirtualComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    // The description's text key for a sale picture; empty keeps the layout's text.
    static std::string descriptionKey(const std::string& image);

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& virtualBuyButton() const { return _virtualBuyButton; }
    const std::shared_ptr<TextField>& timerText() const { return _timerTf; }
    const std::shared_ptr<TextField>& priceText() const { return _priceTF; }
    const std::shared_ptr<TextField>& descriptionText() const { return _descriptionTF; }
    const std::shared_ptr<Image>& picture() const { return _image; }

    void setTimerText(const std::string& text);
    // A null sale is ignored.
    void setSaleProto(std::shared_ptr<SalePrototype> sale);
    // Makes the sale's picture again from the loader; none for an empty or missing texture.
    void updateImage();
    void hide() override;

    std::string_view logName() const override { return "SaleTypeVirtualComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void rebuild() override;

private:
    void clearImage();

    std::shared_ptr<TextField> _timerTf;
    std::shared_ptr<TextField> _priceTF;
    std::shared_ptr<TextField> _descriptionTF;
    std::shared_ptr<DisplayObjectContainer> _imagePlaceholder;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _virtualBuyButton;
    std::shared_ptr<Image> _image;
    std::shared_ptr<SalePrototype> _sale;
    // The description as laid out, taken before a sale's text first covers it.
    std::optional<std::string> _laidOutDescription;
};

} // namespace wsp
