#pragma once

#include <string>
#include <string_view>

#include "platform/display/DisplayObject.h"

namespace wsp {

class DisplayObjectContainer;

// Display-tree helpers.
class DisplayUtils {
public:
    static constexpr std::string_view LOG_NAME = "DisplayUtils";

    // Scales the object uniformly so that it fits the target less the border and touches it on
    // one side, down or up. An object of the target's size keeps its scale; a size that gives no
    // finite ratio (an empty object, a border as large as the target) leaves the scale alone.
    static void fitToSize(DisplayObject& object, const DisplayObject& target, double border = 0);
    // Fits the object to the container, centres it in it and adds it.
    static void fitAndPlaceInCenter(const DisplayObjectPtr& object, DisplayObjectContainer& container, double border = 0);
    // Scales the object uniformly so that it covers a stage of that size without a border and
    // centres it on it; what stands out is cut off by the stage's edges. An empty object is left.
    static void coverStage(DisplayObject& object, double stageWidth, double stageHeight);
    // Makes every ancestor visible, not the object itself.
    static void setParentsVisible(DisplayObject& object);
    // The sum of the rotations of the object and its ancestors, in radians.
    static double getGlobalRotation(const DisplayObject& object);
    // valueKey, a blank, then "name(value)" for each object from the root down, joined by "."; the
    // text is logged and returned.
    static std::string logParentsValueRecursive(const DisplayObject& object, std::string_view valueKey);
};

} // namespace wsp
