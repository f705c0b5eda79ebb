#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class Image;

// The no-internet window's display ("component_no_internet"): the close and try-again buttons and
// the group `_imagePlaceholder` that takes the picture. The texts are the layout's. The viewer
// holds at most one image: `update` makes it once, the hide disposes it, so the next showing
// places whatever the loader has by then.
class NoInternetComponentViewer : public BaseComponentViewer {
public:
    explicit NoInternetComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    // Places the named texture at its own size; nothing when an image is already shown or the
    // loader has no such texture.
    void update(const std::string& textureName);
    void hide() override;

    const std::shared_ptr<Button>& closeBtn() const { return _closeBtn; }
    const std::shared_ptr<Button>& tryAgainBtn() const { return _tryAgainBtn; }
    const std::shared_ptr<DisplayObjectContainer>& imagePlaceholder() const { return _imagePlaceholder; }
    const std::shared_ptr<Image>& image() const { return _image; }
    std::string_view logName() const override { return "NoInternetComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _closeBtn;
    std::shared_ptr<Button> _tryAgainBtn;
    std::shared_ptr<DisplayObjectContainer> _imagePlaceholder;
    std::shared_ptr<Image> _image;
};

} // namespace wsp
