/*
 * Each call makes a new image over the shared texture; the library argument is not used.
 */
#include "core/animation/ImageCreator.h"

#include "platform/display/Image.h"

namespace wsp {

DisplayObjectPtr ImageCreator::create(Library&) const {
    auto image = std::make_shared<Image>(texture);
    image->setPivotX(origin.x);
    image->setPivotY(origin.y);
    image->setName(symbol);
    return image;
}

} // namespace wsp
