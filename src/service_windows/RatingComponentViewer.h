#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObjectContainer;

// The rating window's display ("component_rating"): its close, rate and feedback buttons and the
// container that takes the picture "rating", fitted into the container's width when it has one.
class RatingComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* RATING_TEXTURE = "rating";

    explicit RatingComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    // Replaces whatever the picture container holds with the loaded picture; nothing when the
    // loader has no such texture.
    void update();

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& goodButton() const { return _goodButton; }
    const std::shared_ptr<Button>& badButton() const { return _badButton; }
    const std::shared_ptr<DisplayObjectContainer>& imagePlaceholder() const { return _imagePlaceholder; }
    std::string_view logName() const override { return "RatingComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _goodButton;
    std::shared_ptr<Button> _badButton;
    std::shared_ptr<DisplayObjectContainer> _imagePlaceholder;
};

} // namespace wsp
