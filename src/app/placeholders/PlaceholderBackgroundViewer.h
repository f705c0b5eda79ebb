#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Image;
class Quad;

// PLACEHOLDER viewer of "component_background" until the service windows exist: the loaded
// texture "bg_1" covering the stage (aspect kept, centred), under the level. Without the texture
// it shows nothing.
class PlaceholderBackgroundViewer : public BaseComponentViewer {
public:
    explicit PlaceholderBackgroundViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void stageResized() override;
    std::string_view logName() const override { return "PlaceholderBackgroundViewer"; }
    const std::shared_ptr<Image>& background() const { return _background; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void cover();

    std::shared_ptr<Quad> _panel;
    std::shared_ptr<Image> _background;
};

} // namespace wsp
