#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;
class TextField;

// The new-start-booster window's display: the picture of the start booster a won level gave (the
// two others hidden), "×" and how many of it the player now owns, close and continue.
class NewStartBoostersComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "NewStartBoostersComponentViewer";

    explicit NewStartBoostersComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void fill(const std::string& type, std::int64_t owned);
    void showNothing();

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& continueButton() const { return _continueButton; }
    const std::shared_ptr<TextField>& countText() const { return _countText; }
    // The picture of type "1", "2" or "3"; none for another.
    std::shared_ptr<DisplayObject> picture(const std::string& type) const;
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<TextField> _countText;
    std::shared_ptr<DisplayObject> _startBooster1;
    std::shared_ptr<DisplayObject> _startBooster2;
    std::shared_ptr<DisplayObject> _startBooster3;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _continueButton;
};

} // namespace wsp
