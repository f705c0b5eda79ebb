/*
 * Builds and sizes the display of the thematic sale windows. createControl() makes one product
 * control through the UI builder, fills it with its reward tiles, picture and price, and adds it
 * to `_controlsContainer`, which is the only record of the controls: controls() and
 * setControlsTouchable() walk its children, and hide() empties it. The parts are bound by
 * bindParts(), and the methods check for a null part before using it. fitToStage() runs at each
 * show and each stage resize, so the panel's scale follows the stage.
 */
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "data/sales/SaleProductPrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SaleRewardControl.h"
#include "store/sales/windows/SaleThematicControl.h"

namespace wsp {

void SaleTypeThematicComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_tfTimer", _tfTimer);
    bindings.bind("_close", _close);
    bindings.bind("_controlsContainer", _controlsContainer);
    bindings.bind("_window", _window);
}

// The fit comes before the alpha switch, so the panel already has its final scale when it is later
// made visible.
void SaleTypeThematicComponentViewer::show() {
    BaseComponentViewer::show();
    fitToStage();
    switchDisplayMode(SWITCH_ALPHA_TO_0);
}

void SaleTypeThematicComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    fitToStage();
}

// The panel with its ribbon and close button, measured at full size; the anchor layout centres
// whatever size it is left at.
void SaleTypeThematicComponentViewer::fitToStage() {
    // Bounds are taken in the parent's coordinates, so a window that is unbound or not yet
    // attached has nothing to be measured against and keeps its scale.
    if (!_window || _window->parent() == nullptr || uiBuilder() == nullptr) return;
    // The bounds include the window's own scale, so it is put back to 1 before measuring.
    // Otherwise a panel already shrunk to 0.5 would measure half as wide, seem to fit, and jump
    // back to full size at the next resize.
    _window->setScale(1);
    const Rectangle full = _window->getBounds(_window->parent());
    if (full.isEmpty()) return;
    const Stage& stage = uiBuilder()->stage();
    // The smallest of the three ratios wins, and the 1.0 keeps the panel from growing. With a
    // margin of 8 on both sides, a panel 1000 wide on a stage 416 wide gets (416 - 16) / 1000 =
    // 0.4 if the height allows it.
    const double scale = std::min({1.0, (stage.stageWidth() - 2 * STAGE_MARGIN) / full.width,
                                   (stage.stageHeight() - 2 * STAGE_MARGIN) / full.height});
    // A stage of 16 or less on either side gives a ratio of zero or below; the window then stays
    // at scale 1 rather than vanishing or being mirrored.
    if (scale > 0) _window->setScale(scale);
}

void SaleTypeThematicComponentViewer::hide() {
    clearControlsContainer();
    BaseComponentViewer::hide();
}

void SaleTypeThematicComponentViewer::setTimerText(const std::string& text) {
    if (_tfTimer) _tfTimer->setText(text);
}

void SaleTypeThematicComponentViewer::clearControlsContainer() {
    if (_controlsContainer) _controlsContainer->removeChildren(true);
}

std::vector<std::shared_ptr<SaleThematicControl>> SaleTypeThematicComponentViewer::controls() const {
    std::vector<std::shared_ptr<SaleThematicControl>> out;
    if (!_controlsContainer) return out;
    for (int i = 0; i < _controlsContainer->numChildren(); ++i) {
        DisplayObject* child = _controlsContainer->getChildAt(i);
        // The container holds plain display objects, so a child that is not a thematic control is
        // left out of the result.
        if (auto control = std::dynamic_pointer_cast<SaleThematicControl>(child->shared_from_this())) out.push_back(control);
    }
    return out;
}

// The close button is switched together with the products: after a call with false the window
// cannot be closed by a tap until a call with true.
void SaleTypeThematicComponentViewer::setControlsTouchable(bool touchable) {
    if (_controlsContainer) {
        for (int i = 0; i < _controlsContainer->numChildren(); ++i) _controlsContainer->getChildAt(i)->setTouchable(touchable);
    }
    if (_close) _close->setTouchable(touchable);
}

// The index must be within the product's rewardPrototypes(), as it is not checked here. A null
// result means the tile could not be made, and createControl() then goes on without it.
std::shared_ptr<SaleRewardControl> SaleTypeThematicComponentViewer::createRewardControl(const SaleProductPrototype& product,
                                                                                       std::size_t index) {
    const std::string className = product.getRewardControlClass().value_or("");
    if (_uiBuilder == nullptr || !SaleControlClasses::isSaleControl(className)) {
        log(logName(), "***WARNING :: SALE :: reward control class", className, "is not a sale control");
        return nullptr;
    }
    auto made = _uiBuilder->create(ControlArgs{product.getRewardControlIdent().value_or(""), _services, _assetManager, _animations},
                                   className);
    auto tile = std::dynamic_pointer_cast<SaleRewardControl>(made);
    const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    // Without localization or a reward at this index the tile is still returned, just not
    // initialised.
    if (tile && texts != nullptr && product.rewardPrototypes()[index]) tile->init(*product.rewardPrototypes()[index], *texts);
    return tile;
}

std::shared_ptr<SaleThematicControl> SaleTypeThematicComponentViewer::createControl(
    const std::shared_ptr<SaleProductPrototype>& product, const std::string& price, bool bought) {
    // Nothing is added to the container on the null returns, so a product that fails leaves no gap
    // among the others.
    if (!product || _uiBuilder == nullptr || !_controlsContainer) return nullptr;
    const std::string className = product->getControlClass().value_or("");
    if (!SaleControlClasses::isSaleControl(className)) {
        log(logName(), "***WARNING :: SALE :: control class", className, "of", product->getIdent().value_or(""),
            "is not a sale control");
        return nullptr;
    }
    auto made = _uiBuilder->create(ControlArgs{product->getControlIdent().value_or(""), _services, _assetManager, _animations},
                                   className);
    auto control = std::dynamic_pointer_cast<SaleThematicControl>(made);
    if (!control) return nullptr;

    std::vector<std::shared_ptr<SaleRewardControl>> rewards;
    // Three rewards give tiles for indexes 0 and 1. The loop compares i + 1 with the size because
    // size() - 1 on an empty list would wrap round to a huge unsigned number.
    const auto& list = product->rewardPrototypes();
    // The pack's cash shows as the count; the last reward is that cash.
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        if (auto tile = createRewardControl(*product, i)) rewards.push_back(std::move(tile));
    }
    std::shared_ptr<DisplayObject> picture;
    if (const auto& name = product->getImage(); name && _assetManager != nullptr) {
        if (TexturePtr texture = _assetManager->getTexture(*name)) {
            auto image = std::make_shared<Image>(texture);
            // The pivot goes to the middle, so the control places the picture by its centre: a 120
            // by 80 image gets the pivot (60, 40).
            image->setPivotX(image->width() / 2);
            image->setPivotY(image->height() / 2);
            picture = image;
        }
    }
    // A discount of "30" is shown as "-30%". The control is filled before it is added, so the
    // validate() below lays out the finished control. `picture` is null when the product names no
    // image or its texture is not loaded.
    control->init("-" + product->getAmountOfDiscount().value_or("") + "%", std::to_string(product->getCashValue()), price, product,
                  picture, rewards, bought);
    _controlsContainer->addChild(control);
    // Placed now, not at the next drawing: the controller and the player's first tap read where
    // each product stands.
    if (auto* group = dynamic_cast<LayoutGroup*>(_controlsContainer.get())) group->validate();
    return control;
}

} // namespace wsp
