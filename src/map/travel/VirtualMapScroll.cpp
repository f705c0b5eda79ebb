/*
 * Clamps the camera centre on each axis using half extents, which are the base camera size times
 * the scale, halved; a scale change leaves the stored centre as it was until it is set again.
 */
#include "map/travel/VirtualMapScroll.h"

namespace wsp {

void VirtualMapScroll::init(int width, int height, double cameraWidth, double cameraHeight) {
    mapWidth = width;
    mapHeight = height;
    baseCameraWidth = cameraWidth;
    baseCameraHeight = cameraHeight;
    setCameraScale(1);
}

void VirtualMapScroll::setCameraScale(double value) {
    _cameraScale = value;
    _halfWidth = baseCameraWidth * _cameraScale * 0.5;
    _halfHeight = baseCameraHeight * _cameraScale * 0.5;
}

// For a map 1000 wide and a view 400 wide the centre stays within 201 to 799, so 900 becomes 799.
double VirtualMapScroll::getRestrictedCameraX(double value) const {
    const double inset = 2 * _halfWidth < mapWidth ? 1 : 0;
    if (value - _halfWidth < inset) return _halfWidth + inset;
    if (value + _halfWidth > mapWidth - inset) return mapWidth - _halfWidth - inset;
    return value;
}

double VirtualMapScroll::getRestrictedCameraY(double value) const {
    // Vertically the inset needs one pixel more room than horizontally.
    const double inset = 2 * _halfHeight < mapHeight - 1 ? 1 : 0;
    if (value - _halfHeight < inset) return _halfHeight + inset;
    if (value + _halfHeight > mapHeight - inset) return mapHeight - _halfHeight - inset;
    return value;
}

} // namespace wsp
