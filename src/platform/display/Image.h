#pragma once

#include "platform/display/Quad.h"

namespace wsp {

// A textured quad the size of its texture, or stretched to a given size. A trimmed atlas entry
// is drawn at its offset inside the untrimmed frame, so frames of an animation line up.
// Bounds and hit tests cover the whole frame. Changing the texture keeps the size; readjustSize() takes the new texture's size.
class Image : public Quad {
public:
    explicit Image(TexturePtr texture);

    void setTexture(TexturePtr texture) override;
    // The texture's own size.
    void readjustSize();
    // Stretches the geometry to the size (the frame margins stretch with it).
    void setSize(double width, double height) override;
    // Bounds and touches cover the whole frame, trimmed margins included.
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

protected:
    bool hitTestLocal(Point p) const override;

private:
    double _width = 0, _height = 0;
};

} // namespace wsp
