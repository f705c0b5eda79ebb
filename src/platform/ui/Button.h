#pragma once
#include <memory>
#include "platform/display/Sprite.h"

namespace wsp {

class TouchEvent;

// A button: its look is its children (a skin image, a label, any layout). A touch that begins
// on it shows the pressed look (the contents scaled to `pressedScale` about their centre) and
// one that ends on it dispatches "triggered". A disabled button never triggers and is drawn
// at `disabledAlpha`, 1 by default: the game disables buttons that must look live (a buy
// button whose tap the list handles itself).
class Button : public Sprite {
public:
    static constexpr const char* TRIGGERED = "triggered";
    Button();
    bool enabled() const { return _enabled; }
    void setEnabled(bool enabled);
    double disabledAlpha() const { return _disabledAlpha; }
    void setDisabledAlpha(double alpha);
    double pressedScale = 0.9;
    bool isPressed() const { return _pressed; }
    // For controls that show the pressed look themselves (a list's tap on a buy button).
    void showPressed(bool pressed);
    void render(Painter& painter) override;

private:
    void onTouch(const TouchEvent& e);
    bool _enabled = true;
    bool _pressed = false;
    double _disabledAlpha = 1.0;
};

} // namespace wsp
