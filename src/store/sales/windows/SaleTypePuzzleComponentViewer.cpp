/*
 * Draws the puzzle sale window: it turns products into piece controls and, at the end, replaces
 * them with the whole picture and a movie. The controller calls createControl once per product
 * after clearContainers, and tweenFinishAnimation when all pieces are taken. Pictures, movies and
 * tiles that cannot be made come back as null and are left out, so the rest of the window still
 * appears.
 */
#include "store/sales/windows/SaleTypePuzzleComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/QuavlePlayer.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/utils/RavariUtils.h"
#include "data/sales/SaleProductPrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/sales/windows/SalePuzzleFreeControl.h"
#include "store/sales/windows/SalePuzzleRealControl.h"
#include "store/sales/windows/SalePuzzleVirtualControl.h"
#include "store/sales/windows/SaleRewardControl.h"

namespace wsp {

void SaleTypePuzzleComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_close", _close);
    bindings.bind("_controlsContainer", _controlsContainer);
    bindings.bind("_animationContainer", _animationContainer);
    bindings.bind("_description", _description);
    bindings.bind("_tfTimer", _tfTimer);
}

void SaleTypePuzzleComponentViewer::show() {
    BaseComponentViewer::show();
    // The window starts in this mode while its content is missing; the controller switches it to
    // SWITCH_ALPHA_TO_1 after building.
    switchDisplayMode(SWITCH_ALPHA_TO_0);
}

void SaleTypePuzzleComponentViewer::hide() {
    // The content is removed while the base still counts the window as shown; the next showing
    // builds it anew.
    clearContainers();
    BaseComponentViewer::hide();
}

void SaleTypePuzzleComponentViewer::setTimerText(const std::string& text) {
    if (_tfTimer) _tfTimer->setText(text);
}

void SaleTypePuzzleComponentViewer::clearContainers() {
    if (_controlsContainer) _controlsContainer->removeChildren(true);
    if (_animationContainer) _animationContainer->removeChildren(true);
}

// Locks or unlocks the pieces together with the close button, so the window cannot be closed by it
// during a purchase. Only children present at the call are affected.
void SaleTypePuzzleComponentViewer::setControlsTouchable(bool touchable) {
    if (_controlsContainer) {
        for (int i = 0; i < _controlsContainer->numChildren(); ++i) _controlsContainer->getChildAt(i)->setTouchable(touchable);
    }
    if (_close) _close->setTouchable(touchable);
}

// Lists the pieces in child order. Other children, such as the whole picture shown at the end,
// fail the cast and are skipped.
std::vector<std::shared_ptr<BasePuzzleSaleProductControl>> SaleTypePuzzleComponentViewer::controls() const {
    std::vector<std::shared_ptr<BasePuzzleSaleProductControl>> out;
    if (!_controlsContainer) return out;
    for (int i = 0; i < _controlsContainer->numChildren(); ++i) {
        auto child = _controlsContainer->getChildAt(i)->shared_from_this();
        if (auto control = std::dynamic_pointer_cast<BasePuzzleSaleProductControl>(child)) out.push_back(control);
    }
    return out;
}

// Returns null when the name, the asset manager or the texture is missing. A centred picture gets
// its pivot in the middle: at 200 by 100 the pivot is 100, 50, so its position then means its
// centre.
std::shared_ptr<DisplayObject> SaleTypePuzzleComponentViewer::image(const std::optional<std::string>& name, bool centred) const {
    if (!name || _assetManager == nullptr) return nullptr;
    TexturePtr texture = _assetManager->getTexture(*name);
    if (!texture) return nullptr;
    auto picture = std::make_shared<Image>(texture);
    if (centred) {
        picture->setPivotX(picture->width() / 2);
        picture->setPivotY(picture->height() / 2);
    }
    return picture;
}

// An empty name counts as no movie, which is what the controller passes for a sale without
// bundles.
std::shared_ptr<QuavlePlayer> SaleTypePuzzleComponentViewer::movie(Library* library, const std::optional<std::string>& name) const {
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    if (library == nullptr || !name || name->empty() || scheduler == nullptr) return nullptr;
    // A movie that cannot be created is logged and dropped, so the exception does not stop the
    // building of the window.
    try {
        return RavariUtils::createQuavleAnimation(*name, *library, *scheduler);
    } catch (const std::exception& error) {
        log(logName(), "***WARNING :: SALE :: no animation", *name, error.what());
        return nullptr;
    }
}

// Makes the tile for one reward. The class name comes from product data, so it must pass
// isSaleControl before the builder gets it. The index is checked against the same list that is
// read below.
std::shared_ptr<SaleRewardControl> SaleTypePuzzleComponentViewer::createRewardControlView(const SaleProductPrototype& product,
                                                                                         std::size_t index) {
    const std::string className = product.getRewardControlClass().value_or("");
    if (_uiBuilder == nullptr || !SaleControlClasses::isSaleControl(className) || index >= product.rewardPrototypes().size()) {
        return nullptr;
    }
    auto tile = std::dynamic_pointer_cast<SaleRewardControl>(
        _uiBuilder->create(ControlArgs{product.getRewardControlIdent().value_or(""), _services, _assetManager, _animations}, className));
    const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    // Without localization or a reward the tile is still returned, but with its layout's own
    // content.
    if (tile && texts != nullptr && product.rewardPrototypes()[index]) tile->init(*product.rewardPrototypes()[index], *texts);
    return tile;
}

// Builds a piece, fills it and adds it to the container. Null means that no piece was added, and
// the controller then skips the product.
std::shared_ptr<BasePuzzleSaleProductControl> SaleTypePuzzleComponentViewer::createControl(
    const std::shared_ptr<SaleProductPrototype>& product, const std::string& price, bool taken, Library* library) {
    if (!product || _uiBuilder == nullptr || !_controlsContainer) return nullptr;
    const std::string className = product->getControlClass().value_or("");
    if (!SaleControlClasses::isSaleControl(className)) {
        log(logName(), "***WARNING :: SALE :: control class", className, "of", product->getIdent().value_or(""), "is not a sale control");
        return nullptr;
    }
    auto control = std::dynamic_pointer_cast<BasePuzzleSaleProductControl>(
        _uiBuilder->create(ControlArgs{product->getControlIdent().value_or(""), _services, _assetManager, _animations}, className));
    if (!control) return nullptr;
    const std::string type = product->getProductType().value_or("");
    // The virtual piece shows every reward; the others' last reward is their cash.
    const std::size_t count = product->rewardPrototypes().size();
    // With three rewards a virtual piece gets three tiles and the others two. The test for zero
    // keeps the unsigned subtraction from wrapping to a huge count.
    const std::size_t tiles = type == "virtual" ? count : (count > 0 ? count - 1 : 0);
    std::vector<std::shared_ptr<SaleRewardControl>> rewards;
    for (std::size_t i = 0; i < tiles; ++i) {
        if (auto tile = createRewardControlView(*product, i)) rewards.push_back(std::move(tile));
    }
    const std::string discount = "-" + product->getAmountOfDiscount().value_or("") + "%";
    const std::string cash = std::to_string(product->getCashValue());
    auto piece = image(product->getBackgroundImage(), false);
    // The control's actual class, not the product type, decides which init runs; the type has only
    // set the number of tiles.
    if (auto* free = dynamic_cast<SalePuzzleFreeControl*>(control.get())) {
        const ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
        std::shared_ptr<QuavlePlayer> animation = movie(library, product->getAnimationName());
        if (animation) animation->play(true);
        free->init(texts != nullptr ? texts->getLocalizedText("bank_text_free") : "", cash, price, product, rewards, taken, piece,
                   animation);
    } else if (auto* cashControl = dynamic_cast<SalePuzzleVirtualControl*>(control.get())) {
        cashControl->init(discount, cash, product, rewards, taken, piece);
    } else if (auto* real = dynamic_cast<SalePuzzleRealControl*>(control.get())) {
        real->init(discount, cash, price, product, rewards, taken, image(product->getImage(), true), piece);
    }
    // The control is added after its init, so the layout pass below works with a filled piece.
    _controlsContainer->addChild(control);
    if (auto* group = dynamic_cast<LayoutGroup*>(_controlsContainer.get())) group->validate();
    return control;
}

// Swaps the pieces for the finished picture. The picture and the movie are independent: either may
// be missing and the other still shows.
void SaleTypePuzzleComponentViewer::tweenFinishAnimation(const std::string& picture, Library* library, const std::string& animation) {
    clearContainers();
    if (_controlsContainer) {
        if (auto whole = image(picture, false)) _controlsContainer->addChild(whole);
        if (auto* group = dynamic_cast<LayoutGroup*>(_controlsContainer.get())) group->validate();
    }
    if (auto finish = movie(library, animation); finish && _animationContainer) {
        finish->setName(FINISH_ANIMATION);
        // The movie lies in its own container and must not catch touches meant for the window.
        finish->setTouchable(false);
        _animationContainer->addChild(finish);
        // Its last frame is empty: it leaves the whole picture when it ends.
        finish->play(false, true);
    }
    if (_description) _description->setVisible(false);
}

} // namespace wsp
