#pragma once

#include <memory>
#include <string_view>

#include "app/placeholders/PlaceholderWindowViewer.h"
#include "map/IStarsComponentViewer.h"

namespace wsp {

class Image;
class Sprite;
class TextField;

// PLACEHOLDER viewer of the stars counter "component_main_star" until the map windows exist: the
// star icon and the count in a small panel in the top left corner. A show parameter of false
// makes it untouchable.
class PlaceholderStarsViewer : public PlaceholderWindowViewer, public IStarsComponentViewer {
public:
    static constexpr double WIDTH = 150;
    static constexpr double HEIGHT = 44;
    static constexpr double MARGIN = 12;

    using PlaceholderWindowViewer::PlaceholderWindowViewer;

    void show() override;
    std::string_view logName() const override { return "PlaceholderStarsViewer"; }

    void setStars(int value);
    void setFakeStarsValue(int value) override;
    Rectangle getStarGlobalBounds() const override;
    void setTouchable(bool touchable) override;

    const std::shared_ptr<TextField>& countText() const { return _count; }
    bool touchable() const;

private:
    std::shared_ptr<Sprite> _window;
    std::shared_ptr<Image> _star;
    std::shared_ptr<TextField> _count;
};

} // namespace wsp
