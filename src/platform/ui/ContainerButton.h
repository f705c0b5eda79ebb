#pragma once
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// A layout group that acts as a button: the group's children, laid out, are the look. Layouts
// name it for buttons built from a container of parts (a pack's buy area, a tab).
class ContainerButton : public Button {
public:
    ContainerButton();
    LayoutGroup& group() { return *_group; }
    const std::shared_ptr<LayoutGroup>& groupPtr() const { return _group; }

private:
    std::shared_ptr<LayoutGroup> _group;
};

} // namespace wsp
