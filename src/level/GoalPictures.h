#pragma once

#include <memory>
#include <string>

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;

// How a goal tile and a splash card pick their picture: the control layout's root holds one child
// per goal kind, named "_target_" + kind, and only the one named like the goal stays visible. A
// goal without one gets an undisplayed 20 x 20 stand-in, so callers always have an icon to
// measure and fly to.
struct GoalPictures {
    static constexpr double PLACEHOLDER_SIZE = 20;

    // The container of the layout's pictures: the control's layout root, or the control itself.
    static DisplayObjectContainer& holder(DisplayObjectContainer& control);
    // Shows only the goal's picture and answers it, or the stand-in.
    static std::shared_ptr<DisplayObject> pick(DisplayObjectContainer& holder, const std::string& ident);
};

} // namespace wsp
