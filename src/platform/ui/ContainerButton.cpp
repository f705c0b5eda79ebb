/*
 * Adds the group as a child, making it the button's look.
 */
#include "platform/ui/ContainerButton.h"

namespace wsp {

ContainerButton::ContainerButton() : _group(std::make_shared<LayoutGroup>()) { addChild(_group); }

} // namespace wsp
