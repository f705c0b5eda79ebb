#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/anim/SchedulerId.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class ContainerButton;
class Image;
class LayoutGroup;
class StartUserBoosterData;
class TextField;

// One start booster of the pre-level window ("control_start_booster"): its picture, and its
// state drawn from the record: locked (the lock), available (the count, or "+" at 0, on a green
// or orange leaf), chosen (the check mark on the green leaf), or counting up after a purchase.
//
// The count text is written only by a forced update (binding) and by the count-up after "buyed",
// never on "change": a count that grows by a purchase is shown step by step, 0.4 s apart, each
// step with a pulse, and the tile takes no taps until the last step. Any touch that begins on the
// stage hides the lock hint; the tap that opens the hint began before it opened, so it stays.
// A tap on the tile's tap area reaches the window as the tile's own "triggered".
class StartBoosterButtonControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_start_booster";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr double COUNT_STEP = 0.4;
    static constexpr double PULSE_TIME = 0.1;
    static constexpr double PULSE_SCALE = 1.1;

    explicit StartBoosterButtonControl(const ControlArgs& args) : BaseControl(args) {}
    ~StartBoosterButtonControl() override;

    void bindParts(LayoutBindings& bindings) override;
    void partsBound() override;

    void setStartUserBoosterData(std::shared_ptr<StartUserBoosterData> data);
    // The record's type, or "" when none is bound.
    std::string getBoosterIdent() const;
    std::string boosterIdent() const { return getBoosterIdent(); }
    void hintText(const std::string& text);
    void hintVisible(bool visible);
    void update(bool force = false);

    void dispose() override;
    // Those of "_background".
    Rectangle getBounds(const DisplayObject* targetSpace) const override;

    const std::shared_ptr<TextField>& valueText() const { return _valueText; }
    const std::shared_ptr<Image>& leafOrange() const { return _leafOrange; }
    const std::shared_ptr<Image>& leafGreen() const { return _leafGreen; }
    const std::shared_ptr<Image>& checkImage() const { return _checkImage; }
    const std::shared_ptr<Image>& lockImage() const { return _lock; }
    const std::shared_ptr<LayoutGroup>& hintContainer() const { return _hintContainer; }
    const std::shared_ptr<TextField>& hintTextField() const { return _hintText; }
    const std::shared_ptr<ContainerButton>& button() const { return _button; }
    // The shown picture's part name, empty when none is shown.
    std::string visiblePicture() const;

private:
    void showPicture();
    void setLeaf(double count);
    void onBuyed();
    void countStep(int shown);
    void listenStage();
    void stopListening();
    void cancelCountUp();

    std::shared_ptr<Image> _background;
    std::shared_ptr<Image> _booster[3];
    std::shared_ptr<TextField> _valueText;
    std::shared_ptr<Image> _leafOrange;
    std::shared_ptr<Image> _leafGreen;
    std::shared_ptr<Image> _checkImage;
    std::shared_ptr<Image> _lock;
    std::shared_ptr<LayoutGroup> _hintContainer;
    std::shared_ptr<TextField> _hintText;
    std::shared_ptr<ContainerButton> _button;

    std::shared_ptr<StartUserBoosterData> _data;
    ListenerId _changeListener = 0;
    ListenerId _buyedListener = 0;
    ListenerId _stageListener = 0;
    std::vector<SchedulerId> _countUp;
};

} // namespace wsp
