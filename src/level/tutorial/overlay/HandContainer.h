#pragma once

#include <memory>

#include "platform/display/Sprite.h"
#include "platform/texture/Texture.h"

namespace wsp {

// The tutorial's hand: one picture turned by -45 radians (kept in -pi..pi that is about -1.0177,
// some 58 degrees counter-clockwise, and not 45 degrees), its top-left corner at the origin, not
// touchable. Without its texture a plain quad of the hand's size stands in.
class HandContainer : public Sprite {
public:
    static constexpr double ROTATION = -45;

    explicit HandContainer(TexturePtr handTexture);

    const std::shared_ptr<DisplayObject>& hand() const { return _hand; }

private:
    std::shared_ptr<DisplayObject> _hand;
};

} // namespace wsp
