/*
 * Helpers that hold no state of their own and work straight on the display tree. One group derives
 * a uniform scale from the ratio of two sizes, and the fitted object can then be centred and added
 * to its container. The other group follows parent links from an object up to the root, to change,
 * sum or print what it meets there. Widths and heights are read with the current scale included,
 * so the scaling code builds on that scale or divides it out first.
 */
#include "core/utils/DisplayUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Logger.h"
#include "core/model/FieldConversion.h"
#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

void DisplayUtils::fitToSize(DisplayObject& object, const DisplayObject& target, double border) {
    const double width = object.width();
    const double height = object.height();
    const double targetWidth = target.width();
    const double targetHeight = target.height();
    const double rw = width / (targetWidth - border);
    const double rh = height / (targetHeight - border);
    // Growing by the smaller ratio would push the other side past the target, so both ways take
    // the larger one; an object of the target's exact size keeps its scale whatever the border.
    double r = 1;
    // A 200x100 object in a 100x100 target without a border gives ratios 2 and 1; dividing the
    // scale by 2 makes it 100x50.
    if (width != targetWidth || height != targetHeight) r = std::max(rw, rh);
    // An empty object gives 0 and a border equal to a target side divides by zero; neither may
    // reach the scale.
    if (!std::isfinite(r) || r <= 0) return;
    object.setScale(object.scaleX() / r);
}

void DisplayUtils::fitAndPlaceInCenter(const DisplayObjectPtr& object, DisplayObjectContainer& container, double border) {
    if (!object) return;
    // Fitting comes first, because the centring below reads the scaled size.
    fitToSize(*object, container, border);
    object->setX((container.width() - object->width()) / 2);
    object->setY((container.height() - object->height()) / 2);
    container.addChild(object);
}

void DisplayUtils::coverStage(DisplayObject& object, double stageWidth, double stageHeight) {
    // Dividing by the current scale gives the natural size, so repeated calls end at the same
    // result.
    const double width = object.width() / object.scaleX();
    const double height = object.height() / object.scaleY();
    // A 500x500 object on a 1000x500 stage gives ratios 2 and 1; at scale 2 it is 1000x1000 and y
    // becomes -250.
    const double scale = std::max(stageWidth / width, stageHeight / height);
    if (!std::isfinite(scale) || scale <= 0) return;
    object.setScale(scale);
    object.setPosition((stageWidth - width * scale) / 2, (stageHeight - height * scale) / 2);
}

void DisplayUtils::setParentsVisible(DisplayObject& object) {
    for (DisplayObjectContainer* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
        parent->setVisible(true);
    }
}

double DisplayUtils::getGlobalRotation(const DisplayObject& object) {
    double rotation = object.rotation();
    for (const DisplayObjectContainer* parent = object.parent(); parent != nullptr; parent = parent->parent()) {
        rotation += parent->rotation();
    }
    // The sum is not brought back into one turn, so it can exceed a full circle.
    return rotation;
}

std::string DisplayUtils::logParentsValueRecursive(const DisplayObject& object, std::string_view valueKey) {
    std::vector<const DisplayObject*> chain;
    // Collected from the object upwards, then read in reverse so that the root is printed first.
    for (const DisplayObject* at = &object; at != nullptr; at = at->parent()) chain.push_back(at);
    std::string text(valueKey);
    text += ' ';
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) text += '.';
        text += (*it)->name();
        text += '(';
        double number = 0;
        // These two keys are answered here; other keys go through the numeric property lookup, and
        // "undefined" marks an object that lacks the property.
        if (valueKey == "visible") text += (*it)->visible() ? "true" : "false";
        else if (valueKey == "name") text += (*it)->name();
        else if ((*it)->getTweenProperty(valueKey, number)) text += fieldconversion::numberToText(number);
        else text += "undefined";
        text += ')';
    }
    log(LOG_NAME, text);
    return text;
}

} // namespace wsp
