#pragma once

#include <cstdint>

#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

// The root of the display tree, in logical units. fitToWindow applies the game's rule: the
// design size is 1024 x 650 for a window at least as wide as high, else 650 x 1024; the stage
// equals the design size in one direction and is larger in the other, and fills the window.
// A touch that hits nothing else hits the stage.
class Stage : public DisplayObjectContainer {
public:
    static constexpr double kDesignLong = 1024;
    static constexpr double kDesignShort = 650;
    static constexpr const char* RESIZE = "resize";

    explicit Stage(double width = kDesignLong, double height = kDesignShort);

    bool isStage() const override { return true; }
    double stageWidth() const { return _stageWidth; }
    double stageHeight() const { return _stageHeight; }
    void setStageSize(double width, double height);
    int viewportWidth() const { return _viewportWidth; }
    int viewportHeight() const { return _viewportHeight; }
    // Background colour, 0xRRGGBBAA.
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t rgba) { _color = rgba; }

    // Sizes the stage for a window of the given pixels and dispatches "resize" with
    // {width, height} (logical) when anything changed.
    void fitToWindow(int pixelWidth, int pixelHeight);
    Matrix stageToPixels() const;
    Point windowToStage(double px, double py) const;

    DisplayObject* hitTest(Point local) override;

private:
    double _stageWidth;
    double _stageHeight;
    int _viewportWidth;
    int _viewportHeight;
    std::uint32_t _color = 0x000000FF;
};

} // namespace wsp
