#pragma once

#include <memory>
#include <string_view>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class Image;

// The coming-soon window's display ("component_coming_soon"): its picture "start_levelcap" in the
// image holder, a close and an accept button that announce "close" and "playtrigger". The image
// is made once and kept between shows; while the texture is not loaded the holder stays empty and
// the viewer listens (once, whatever the rebuilds) to the loader's completions until one brings it.
class ComingSoonComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* CLOSE = "close";
    static constexpr const char* PLAY_TRIGGER = "playtrigger";
    static constexpr const char* PICTURE = "start_levelcap";

    explicit ComingSoonComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~ComingSoonComponentViewer() override;

    void show() override;
    void hide() override;

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& acceptButton() const { return _acceptButton; }
    const std::shared_ptr<DisplayObjectContainer>& imageHolder() const { return _imageHolder; }
    const std::shared_ptr<Image>& image() const { return _image; }
    std::string_view logName() const override { return "ComingSoonComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void rebuild() override;

private:
    void placePicture();
    void stopListeningToLoader();
    void stopListeningToButtons();

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _acceptButton;
    std::shared_ptr<DisplayObjectContainer> _imageHolder;
    std::shared_ptr<Image> _image;
    // Removed with this half, and only while the loader lives.
    AssetLoadWait _pictureWait;
    ListenerId _closeListener = 0;
    ListenerId _acceptListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
