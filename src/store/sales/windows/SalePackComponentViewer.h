#pragma once

#include <memory>
#include <string>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class Image;
class SalePrototype;
class TextField;

// The display of a sale window that offers one pack (the real-money and the cash sale): the
// countdown `_timerTf`, the close button and the sale's picture in `_imagePlaceholder`. It keeps
// the sale it was given, so a layout rebuilt on a turn of the stage gets the picture back, and
// the window's own texts through `restoreAfterRebuild`; hiding drops the picture and the sale.
class SalePackComponentViewer : public BaseComponentViewer {
public:
    explicit SalePackComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextField>& timerText() const { return _timerTf; }
    const std::shared_ptr<Image>& picture() const { return _image; }

    void setTimerText(const std::string& text);
    // A null sale is ignored.
    void setSaleProto(std::shared_ptr<SalePrototype> sale);
    // Makes the sale's picture again from the loader; none for an empty or missing texture.
    void updateImage();
    void hide() override;

protected:
    void bindParts(LayoutBindings& bindings) override;
    void rebuild() override;
    // The sale has just been given: its texts go on the layout.
    virtual void showSaleTexts() {}
    // A new layout came with empty places: the window puts its texts and parts back.
    virtual void restoreAfterRebuild() = 0;

    std::shared_ptr<SalePrototype> _sale;

private:
    void clearImage();

    std::shared_ptr<TextField> _timerTf;
    std::shared_ptr<DisplayObjectContainer> _imagePlaceholder;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Image> _image;
};

} // namespace wsp
