/*
 * Reads and writes the mask rectangle's four numbers by name. An unknown name returns false and
 * changes neither the rectangle nor the caller's value; known ones are stored as given, without
 * clamping.
 */
#include "platform/display/ClipMask.h"

namespace wsp {

bool ClipMask::getTweenProperty(std::string_view name, double& value) const {
    if (name == "x") value = _rect.x;
    else if (name == "y") value = _rect.y;
    else if (name == "width") value = _rect.width;
    else if (name == "height") value = _rect.height;
    else return false;
    return true;
}

bool ClipMask::setTweenProperty(std::string_view name, double value) {
    if (name == "x") _rect.x = value;
    else if (name == "y") _rect.y = value;
    else if (name == "width") _rect.width = value;
    else if (name == "height") _rect.height = value;
    else return false;
    return true;
}

} // namespace wsp
