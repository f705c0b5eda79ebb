#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"

namespace wsp {

// Draws a live control a second time at its own place (a translation only), above the tutorial's
// dimmer, so the lifted copy always shows the control's current look. It is not touchable itself,
// but its hit test answers with the control's own, so a touch on the copy reaches the real
// control. Without a target it is 1 x 1 and draws nothing.
class VirtualDisplayObject : public DisplayObject {
public:
    explicit VirtualDisplayObject(std::shared_ptr<DisplayObject> target = nullptr);

    const std::shared_ptr<DisplayObject>& target() const { return _target; }

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    void dispose() override;

private:
    std::shared_ptr<DisplayObject> _target;
};

} // namespace wsp
