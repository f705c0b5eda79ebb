#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Image;

// The full-stage picture behind a level ("component_background"): the loaded texture "bg_1"
// covering the stage without a border, centred, fitted again on every resize.
//
// The image is made at each show and freed at each hide, so a level started after the
// backgrounds controller swapped "bg_1" shows the new picture. Without the texture the component
// shows nothing (logged once per show).
class BackgroundComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* TEXTURE = "bg_1";

    explicit BackgroundComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~BackgroundComponentViewer() override;

    void show() override;
    void hide() override;
    void destroy() override;
    void stageResized() override;
    std::string_view logName() const override { return "BackgroundComponentViewer"; }

    const std::shared_ptr<Image>& background() const { return _background; }

private:
    void fit();
    void freeBackground();

    std::shared_ptr<Image> _background;
};

} // namespace wsp
