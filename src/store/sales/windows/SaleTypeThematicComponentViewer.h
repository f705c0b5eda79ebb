#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class DisplayObjectContainer;
class SaleProductPrototype;
class SaleRewardControl;
class SaleThematicControl;
class TextField;

// The display of the thematic sale windows: the countdown, the close button and one product
// control per product in `_controlsContainer`. The layout shows transparent until the controller
// has built the controls; hiding disposes them. Three products side by side make a wide panel:
// on a stage too narrow or low for it (a phone held upright) `_window` is scaled down to fit.
class SaleTypeThematicComponentViewer : public BaseComponentViewer {
public:
    explicit SaleTypeThematicComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;
    void stageResized() override;

    const std::shared_ptr<DisplayObject>& closeButton() const { return _close; }
    void setTimerText(const std::string& text);
    const std::shared_ptr<TextField>& timerText() const { return _tfTimer; }
    void clearControlsContainer();
    void setControlsTouchable(bool touchable);
    // Null when the product's layout or class does not make a thematic product control.
    std::shared_ptr<SaleThematicControl> createControl(const std::shared_ptr<SaleProductPrototype>& product,
                                                       const std::string& price, bool bought);
    std::vector<std::shared_ptr<SaleThematicControl>> controls() const;

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    static constexpr double STAGE_MARGIN = 8;

    void fitToStage();
    std::shared_ptr<SaleRewardControl> createRewardControl(const SaleProductPrototype& product, std::size_t index);

    std::shared_ptr<TextField> _tfTimer;
    std::shared_ptr<DisplayObject> _close;
    std::shared_ptr<DisplayObject> _window;
    std::shared_ptr<DisplayObjectContainer> _controlsContainer;
};

} // namespace wsp
