#pragma once

namespace wsp {

// The map camera's clamp: holds the camera centre in map pixels and keeps the view inside the
// map. While the visible part is smaller than the map the centre stays one pixel inside the edge
// (vertically only when it is smaller than the map height less one); a view larger than the map
// is aligned to the map's left or top edge.
class VirtualMapScroll {
public:
    void init(int mapWidth, int mapHeight, double baseCameraWidth, double baseCameraHeight);

    double cameraX() const { return _cameraX; }
    double cameraY() const { return _cameraY; }
    void setCameraX(double value) { _cameraX = getRestrictedCameraX(value); }
    void setCameraY(double value) { _cameraY = getRestrictedCameraY(value); }
    // Map pixels per stage point: 1 / the root scale.
    double cameraScale() const { return _cameraScale; }
    void setCameraScale(double value);

    double getRestrictedCameraX(double value) const;
    double getRestrictedCameraY(double value) const;

    double mapWidth = 0;
    double mapHeight = 0;
    double baseCameraWidth = 0;
    double baseCameraHeight = 0;

private:
    double _cameraScale = 1;
    double _cameraX = 0;
    double _cameraY = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
};

} // namespace wsp
