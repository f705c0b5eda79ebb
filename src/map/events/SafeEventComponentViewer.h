#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Button;
class EventData;
class Image;
class LayoutGroup;
class TextField;
class IBankProductData;

// The safe event's window ("component_event_safe_window"): the cash collected, the unlock amount
// and the capacity, a bar whose middle marks the unlock amount, the picture of the safe's filling,
// the open button with the product's price once unlocked, and help.
//
// The viewer hears its buttons first: while its input is locked (from a tap on open until the
// purchase ends) a tap on open or close goes no further. It tells its controller "open" and
// "close". Sizes that break 0 < unlock < capacity (which the data check refuses) show a full,
// locked safe, logged, rather than a division by zero.
class SafeEventComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "SafeEventComponentViewer";
    static constexpr char OPEN[] = "open";
    static constexpr char CLOSE[] = "close";

    using BaseComponentViewer::BaseComponentViewer;
    ~SafeEventComponentViewer() override;

    void init(std::shared_ptr<EventData> eventData);
    void update(const std::shared_ptr<IBankProductData>& product, bool haveEnoughCash);
    void unlockInput() { _inputLocked = false; }
    bool inputLocked() const { return _inputLocked; }
    void show() override;
    void hide() override;

    // Whether the record's sizes can be drawn: 0 < cashRequired < cashMax.
    static bool validSizes(const EventData& eventData);
    // The picture shown, 1 empty to n full, for c collected of m.
    static int pictureIndex(double collected, double maximum, int pictures);

    const std::shared_ptr<Button>& openButton() const { return _openBtn; }
    const std::shared_ptr<Button>& eventHelpBtn() const { return _eventHelpBtn; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextField>& openTf() const { return _openTf; }
    const std::shared_ptr<TextField>& descriptionTf() const { return _descriptionTf; }
    const std::shared_ptr<TextField>& cashTf() const { return _cashTf; }
    const std::shared_ptr<TextField>& cashValueUnlockTf() const { return _cashValueUnlockTf; }
    const std::shared_ptr<TextField>& cashValueMaxTf() const { return _cashValueMaxTf; }
    const std::shared_ptr<Image>& availableBtnBg() const { return _availableBtnBg; }
    const std::shared_ptr<Image>& lockedBtnBg() const { return _lockedBtnBg; }
    const std::shared_ptr<Image>& cashProgressFiller() const { return _cashProgressFiller; }
    double fullBarWidth() const { return _fullWidth; }
    // The shown picture, from 1; 0 when none is.
    int shownPicture() const;
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void stopListening();

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _openBtn;
    std::shared_ptr<TextField> _openTf;
    std::shared_ptr<Image> _availableBtnBg;
    std::shared_ptr<Image> _lockedBtnBg;
    std::shared_ptr<Button> _eventHelpBtn;
    std::shared_ptr<TextField> _descriptionTf;
    std::shared_ptr<TextField> _cashTf;
    std::shared_ptr<TextField> _cashValueUnlockTf;
    std::shared_ptr<TextField> _cashValueMaxTf;
    std::shared_ptr<Image> _cashProgressFiller;
    std::shared_ptr<LayoutGroup> _safeStages;

    std::shared_ptr<EventData> _eventData;
    double _fullWidth = -1;
    bool _inputLocked = false;
    ListenerId _openListener = 0;
    ListenerId _closeListener = 0;
};

} // namespace wsp
