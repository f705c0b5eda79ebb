#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;
class Image;

// The need-more-stars window's display: three hint pictures in their holders, play and close.
// The pictures are loaded on demand; each is made once its texture is in and kept for later
// openings. While one is missing the viewer stays hidden and waits for the end of the load; it
// then shows with what has arrived. A hide stops that waiting and empties the holders.
class NeedMoreStarsComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "NeedMoreStarsComponentViewer";
    static constexpr const char* CLOSE_CLICK = "close_click";
    static constexpr const char* PLAY_CLICK = "play_click";

    explicit NeedMoreStarsComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~NeedMoreStarsComponentViewer() override;

    void show() override;
    void hide() override;

    void setTexture(const std::string& textureHint1, const std::string& textureHint2, const std::string& textureHint3);
    // Makes the pictures whose textures are in and puts each into its empty holder.
    void update();

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    // The picture of hint i (0 to 2) once made.
    const std::shared_ptr<Image>& picture(std::size_t i) const { return _pictures.at(i); }
    const std::shared_ptr<DisplayObjectContainer>& holder(std::size_t i) const { return _holders.at(i); }
    bool waitingForPictures() const { return _loadWait.waiting(); }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void rebuild() override;

private:
    void tapped(const char* event);
    void stopWaiting();
    void stopListeningToButtons();

    std::array<std::string, 3> _names;
    std::array<std::shared_ptr<Image>, 3> _pictures;
    std::array<std::shared_ptr<DisplayObjectContainer>, 3> _holders;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _playBtn;
    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
    // Removed with this half, and only while the loader lives.
    AssetLoadWait _loadWait;
    // The load of this showing ended: what is still missing is not coming.
    bool _loadEnded = false;
};

} // namespace wsp
