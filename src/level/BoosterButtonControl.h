#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ContainerButton;
class Image;
class LayoutGroup;
class QuavlePlayer;
class TextField;
class UserBoosterData;

// One booster button of the bar ("control_game_booster"): the booster's picture and animation,
// its count (or "+" at 0) on a leaf, the lock of a booster not yet unlocked and its hint bubble.
//
// The animation is made for the child of "_iconContainer" at the booster's number; a container
// with fewer children leaves the button without one, and then activate and resetPosition do
// nothing while the button still counts, locks and taps. A tap on either tap area bubbles up
// through the button as its own "triggered".
class BoosterButtonControl : public BaseControl {
public:
    static constexpr double ANIMATION_X = 47;
    static constexpr double ANIMATION_Y = 59;
    static constexpr const char* TRIGGERED = "triggered";

    explicit BoosterButtonControl(const ControlArgs& args);

    void bindParts(LayoutBindings& bindings) override;

    void init(std::shared_ptr<UserBoosterData> data);
    const std::string& boosterIdent() const { return _boosterIdent; }
    void activate(bool on);
    void resetPosition();
    void setLocked(bool locked);
    bool locked() const { return _locked; }
    void update();
    void setHintText(const std::string& text);
    void showHint(bool value);
    bool hintShown() const;
    const std::shared_ptr<ContainerButton>& getContainerButton() const { return _containerButton; }
    const std::shared_ptr<ContainerButton>& alphaContainerButton() const { return _alphaContainerButton; }
    const std::shared_ptr<QuavlePlayer>& animation() const { return _animation; }
    const std::shared_ptr<TextField>& valueText() const { return _value; }
    const std::shared_ptr<Image>& leafOrange() const { return _leafOrange; }
    const std::shared_ptr<Image>& leafGreen() const { return _leafGreen; }
    const std::shared_ptr<Image>& lockImage() const { return _lock; }
    const std::shared_ptr<TextField>& hintTextField() const { return _hintText; }

    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

private:
    void updateLeaves();
    void stopListening();

    std::shared_ptr<TextField> _value;
    std::shared_ptr<LayoutGroup> _iconContainer;
    std::shared_ptr<ContainerButton> _containerButton;
    std::shared_ptr<ContainerButton> _alphaContainerButton;
    std::shared_ptr<Image> _background;
    std::shared_ptr<Image> _leafOrange;
    std::shared_ptr<Image> _leafGreen;
    std::shared_ptr<Image> _lock;
    std::shared_ptr<Image> _locker_1;
    std::shared_ptr<Image> _locker_2;
    std::shared_ptr<LayoutGroup> _hintContainer;
    std::shared_ptr<TextField> _hintText;

    std::shared_ptr<UserBoosterData> _data;
    std::string _boosterIdent;
    std::shared_ptr<QuavlePlayer> _animation;
    bool _locked = false;
    ListenerId _changeListener = 0;
};

} // namespace wsp
