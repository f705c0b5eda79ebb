/*
 * Builds the hand from the given texture, or from a 64 by 64 quad when it is null, rotates it and
 * closes it to touches.
 */
#include "level/tutorial/overlay/HandContainer.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace wsp {

HandContainer::HandContainer(TexturePtr handTexture) {
    setName("handContainer");
    if (handTexture) {
        _hand = std::make_shared<Image>(std::move(handTexture));
    } else {
        _hand = std::make_shared<Quad>(64, 64, 0xFFD0A8);
    }
    _hand->setRotation(ROTATION);
    _hand->setTouchable(false);
    setTouchable(false);
    addChild(_hand);
}

} // namespace wsp
