#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Button;
class Image;

// The wheel button's look: the whole layout is one button (its root "_button"), with the
// exclamation mark "_exclamationMark" over its corner. Tells its controller "triggered".
class WheelOfFortuneBtnComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "WheelOfFortuneBtnComponentViewer";
    static constexpr char TRIGGERED[] = "triggered";

    using BaseComponentViewer::BaseComponentViewer;
    ~WheelOfFortuneBtnComponentViewer() override;

    void show() override;
    void hide() override;
    // Only when the layout has the mark.
    void setExclamation(bool visible);
    const std::shared_ptr<Image>& exclamationMark() const { return _exclamationMark; }
    const std::shared_ptr<Button>& button() const { return _button; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void stopListening();

    std::shared_ptr<Button> _button;
    std::shared_ptr<Image> _exclamationMark;
    ListenerId _tap = 0;
};

} // namespace wsp
