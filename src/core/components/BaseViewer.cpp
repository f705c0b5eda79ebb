/*
 * Disposes the display tree first, then clears the two borrowed pointers.
 */
#include "core/components/BaseViewer.h"

namespace wsp {

void BaseViewer::dispose() {
    Sprite::dispose();
    _assetManager = nullptr;
    _animations = nullptr;
}

} // namespace wsp
