#include "level/GoalPictures.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Quad.h"

namespace wsp {

DisplayObjectContainer& GoalPictures::holder(DisplayObjectContainer& control) {
    if (control.numChildren() > 0) {
        if (auto* root = dynamic_cast<DisplayObjectContainer*>(control.getChildAt(0))) return *root;
    }
    return control;
}

std::shared_ptr<DisplayObject> GoalPictures::pick(DisplayObjectContainer& holder, const std::string& ident) {
    std::shared_ptr<DisplayObject> icon;
    for (const auto& child : holder.children()) {
        // Children without the prefix, such as a background, keep their visibility.
        if (!child->name().starts_with("_target_")) continue;
        const bool mine = child->name() == ident;
        child->setVisible(mine);
        // If two children share the name, both become visible and the first is returned.
        if (mine && !icon) icon = child;
    }
    if (icon) return icon;
    // Never added: it only answers the icon's position and size to whoever asks.
    icon = std::make_shared<Quad>(PLACEHOLDER_SIZE, PLACEHOLDER_SIZE);
    icon->setVisible(false);
    return icon;
}

} // namespace wsp
