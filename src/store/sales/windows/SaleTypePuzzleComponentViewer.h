#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class BasePuzzleSaleProductControl;
class DisplayObjectContainer;
class Library;
class QuavlePlayer;
class SaleProductPrototype;
class SaleRewardControl;
class TextField;

// The display of the puzzle sale windows: the countdown, the close button, the description and
// one product control per piece in `_controlsContainer`, which holds the whole picture once every
// piece is taken. The layout shows transparent until the controller has built the controls;
// hiding destroys the controls.
class SaleTypePuzzleComponentViewer : public BaseComponentViewer {
public:
    // The name of the finishing animation's player in the animation container.
    static constexpr char FINISH_ANIMATION[] = "_finishAnimation";

    explicit SaleTypePuzzleComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void show() override;
    void hide() override;

    const std::shared_ptr<DisplayObject>& closeButton() const { return _close; }
    const std::shared_ptr<DisplayObject>& description() const { return _description; }
    const std::shared_ptr<TextField>& timerText() const { return _tfTimer; }
    const std::shared_ptr<DisplayObjectContainer>& controlsContainer() const { return _controlsContainer; }
    void setTimerText(const std::string& text);
    void clearContainers();
    void setControlsTouchable(bool touchable);
    // Null when the product's layout or class does not make a puzzle product control. A free
    // product's animation comes from `library` (none: no animation).
    std::shared_ptr<BasePuzzleSaleProductControl> createControl(const std::shared_ptr<SaleProductPrototype>& product,
                                                                const std::string& price, bool taken, Library* library);
    std::shared_ptr<SaleRewardControl> createRewardControlView(const SaleProductPrototype& product, std::size_t index);
    // The whole picture in place of the pieces, with the movie `animation` of `library` played
    // once over it (none when the library lacks it).
    void tweenFinishAnimation(const std::string& picture, Library* library, const std::string& animation);
    const std::shared_ptr<DisplayObjectContainer>& animationContainer() const { return _animationContainer; }
    std::vector<std::shared_ptr<BasePuzzleSaleProductControl>> controls() const;

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<DisplayObject> image(const std::optional<std::string>& name, bool centred) const;
    std::shared_ptr<QuavlePlayer> movie(Library* library, const std::optional<std::string>& name) const;

    std::shared_ptr<DisplayObject> _close;
    std::shared_ptr<DisplayObjectContainer> _controlsContainer;
    std::shared_ptr<DisplayObjectContainer> _animationContainer;
    std::shared_ptr<DisplayObject> _description;
    std::shared_ptr<TextField> _tfTimer;
};

} // namespace wsp
