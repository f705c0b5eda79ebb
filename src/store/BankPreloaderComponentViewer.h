#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Enterframer;
class Image;

// The busy overlay's display ("component_bank_preloader"): a dimmed, topmost cover whose icon
// `_icon` turns 0.1 radian every frame while it is shown, whatever the frame time, so it turns at
// the frame rate's pace. The turn is kept between showings. Its controller is the plain base one:
// whoever showed it hides it.
class BankPreloaderComponentViewer : public BaseComponentViewer {
public:
    static constexpr double STEP = 0.1;

    explicit BankPreloaderComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~BankPreloaderComponentViewer() override;

    void show() override;
    void hide() override;
    void destroy() override;
    // One frame of the turn.
    void advanceTime(double time);

    const std::shared_ptr<DisplayObject>& icon() const { return _icon; }
    std::string_view logName() const override { return "BankPreloaderComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void stopTicking();

    std::shared_ptr<DisplayObject> _icon;
    std::shared_ptr<Enterframer> _ticker;
};

} // namespace wsp
