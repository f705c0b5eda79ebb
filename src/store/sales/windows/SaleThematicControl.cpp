/*
 * Presents one product of a sale and turns a tap on its buy button into a PRESSED event of its
 * own. The init method fills the texts and containers, sets the bought state and only then listens
 * to the button. The listener id is shared by init, resetVisibility and stopListening, with 0
 * meaning that nothing is registered.
 */
#include "store/sales/windows/SaleThematicControl.h"

#include <algorithm>

#include "data/sales/SaleProductPrototype.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "store/sales/windows/SaleProductEvent.h"
#include "store/sales/windows/SaleRewardControl.h"

namespace wsp {

// The button is shared and may outlive this control, while its listener holds a raw pointer to the
// control, so the listener has to go first.
SaleThematicControl::~SaleThematicControl() { stopListening(); }

void SaleThematicControl::bindParts(LayoutBindings& bindings) {
    bindings.bind("_tfSale", _tfSale);
    bindings.bind("_tfCount", _tfCount);
    bindings.bind("_imageContainer", _imageContainer);
    bindings.bind("_rewardsContainer", _rewardsContainer);
    bindings.bind("_buyButton", _buyButton);
    bindings.bind("_alreadyBuyButton", _alreadyBuyButton);
    bindings.bind("_shadow", _shadow);
    bindings.bind("_background", _background);
}

namespace {
// The price text sits inside the button, under its face group when the button has one.
TextField* firstText(const DisplayObjectContainer& container) {
    // Searches depth first in child order: a text nested in an earlier child wins over a direct
    // text child that comes later.
    for (int i = 0; i < container.numChildren(); ++i) {
        DisplayObject* child = container.getChildAt(i);
        if (auto* text = dynamic_cast<TextField*>(child)) return text;
        if (auto* inner = dynamic_cast<DisplayObjectContainer*>(child)) {
            if (TextField* found = firstText(*inner)) return found;
        }
    }
    return nullptr;
}
} // namespace

TextField* SaleThematicControl::buttonText() const { return _buyButton ? firstText(*_buyButton) : nullptr; }

std::string SaleThematicControl::priceText() const {
    const TextField* text = buttonText();
    return text != nullptr ? text->text() : std::string();
}

void SaleThematicControl::init(const std::string& discount, const std::string& cash, const std::string& price,
                               std::shared_ptr<SaleProductPrototype> product, std::shared_ptr<DisplayObject> picture,
                               const std::vector<std::shared_ptr<SaleRewardControl>>& rewards, bool bought) {
    if (_tfSale) _tfSale->setText(discount);
    if (_tfCount) _tfCount->setText(cash);
    _product = std::move(product);
    clearContainers();
    if (_imageContainer && picture) _imageContainer->addChild(std::move(picture));
    if (_rewardsContainer) {
        for (const auto& reward : rewards) {
            if (reward) _rewardsContainer->addChild(reward);
        }
        // Runs after the last tile is added, so the group sees the full set.
        if (auto* group = dynamic_cast<LayoutGroup*>(_rewardsContainer.get())) group->validate();
    }
    // Has to precede the registration below, because it removes whatever listener is there. This
    // also keeps a second init from reporting one tap twice.
    resetVisibility(bought);
    if (_alreadyBuyButton) _alreadyBuyButton->setTouchable(false);
    if (TextField* text = buttonText()) {
        // The price keeps a margin each side: a long currency widens the text about its centre.
        const double centre = text->x() + text->width() / 2, height = text->height(), layoutWidth = text->width();
        // Auto-sizing is on only while the price is measured, then off so that the fixed size
        // holds. With x 10 and width 100 the centre is 60: a price 90 wide needs 130 and moves x
        // to -5, while one 50 wide needs 90 and keeps the width of 100.
        text->setAutoSize(TextAutoSize::Horizontal);
        text->setText(price);
        const double inner = text->width() + 2 * BUTTON_TEXT_MARGIN;
        text->setAutoSize(TextAutoSize::None);
        const double width = std::max(inner, layoutWidth);
        text->setSize(width, height);
        text->setX(centre - width / 2);
    }
    if (_buyButton && !bought) {
        _buyListener = _buyButton->addEventListener(Button::TRIGGERED, [this](const Event&) {
            SaleProductEvent pressed(SaleProductEvent::PRESSED);
            dispatchEvent(pressed);
        });
    }
}

// Drops the listener whatever the flag says; init is the one place that adds it.
void SaleThematicControl::resetVisibility(bool bought) {
    stopListening();
    if (_buyButton) _buyButton->setVisible(!bought);
    if (_shadow) _shadow->setVisible(bought);
    if (_alreadyBuyButton) _alreadyBuyButton->setVisible(bought);
}

void SaleThematicControl::stopListening() {
    if (_buyButton && _buyListener != 0) _buyButton->removeEventListener(Button::TRIGGERED, _buyListener);
    _buyListener = 0;
}

void SaleThematicControl::clearContainers() {
    if (_imageContainer) _imageContainer->removeChildren(true);
    // The reward tiles belong to whoever made them.
    if (_rewardsContainer) _rewardsContainer->removeChildren(false);
}

void SaleThematicControl::dispose() {
    stopListening();
    // Detaches the reward tiles before the base disposes, so they are no longer children of this
    // control by then.
    clearContainers();
    BaseControl::dispose();
}

Rectangle SaleThematicControl::getBounds(const DisplayObject* targetSpace) const {
    if (_background && _background->parent() != nullptr) return _background->getBounds(targetSpace);
    return BaseControl::getBounds(targetSpace);
}

} // namespace wsp
