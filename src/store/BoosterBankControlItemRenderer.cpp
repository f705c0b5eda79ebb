/*
 * Fills a bank row in two steps: init keeps the one picture that the pack names and removes the
 * others, and initRewardItems sets the badges, the title and the row of reward items. The pictures
 * are taken out for good, so a row serves one pack, while initRewardItems may run again because it
 * first drops the items it made before. Parts that the layout does not have are skipped.
 */
#include "store/BoosterBankControlItemRenderer.h"

#include "core/ApplicationServices.h"
#include "core/IBankProductData.h"
#include "data/RewardPrototype.h"
#include "data/bank/BankPackProto.h"
#include "platform/localization/ILocalization.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/text/TextField.h"
#include "store/BankRewardItemControl.h"

namespace wsp {

namespace {

// The picture may sit in a group of the layout, not only on the row itself.
std::pair<DisplayObjectContainer*, DisplayObject*> findPart(DisplayObjectContainer& root, const std::string& name) {
    // Searches depth first and stops at the first match. The direct parent is returned with the
    // part because removeChild has to be called on it; two nulls mean that no such part exists.
    for (const auto& child : root.children()) {
        if (!child) continue;
        if (child->name() == name) return {&root, child.get()};
        if (auto* group = dynamic_cast<DisplayObjectContainer*>(child.get())) {
            if (auto found = findPart(*group, name); found.second != nullptr) return found;
        }
    }
    return {nullptr, nullptr};
}

} // namespace

void BoosterBankControlItemRenderer::bindParts(LayoutBindings& bindings) {
    BaseBankControlItemRenderer::bindParts(bindings);
    bindings.bind("_noviceFrame", _noviceFrame);
    bindings.bind("_title", _title);
    bindings.bind("_itemsContainer", _itemsContainer);
    bindings.bind("_saleContainer", _saleContainer);
    bindings.bind("_hitContainer", _hitContainer);
}

void BoosterBankControlItemRenderer::init(std::shared_ptr<IBankProductData> product) {
    BaseBankControlItemRenderer::init(product);
    // The conditional yields a temporary, which the const reference keeps alive until the function
    // ends.
    const auto& pack = _product ? _product->bankProto() : nullptr;
    const std::string picture = pack ? pack->getImageName() : std::string();
    // "pack_3" keeps "_pack3"; a name of none of the six keeps no picture.
    for (int k = 1; k <= PICTURES; ++k) {
        // The search has returned before anything is removed, so no child list changes while it is
        // being walked.
        const auto [owner, part] = findPart(*this, "_pack" + std::to_string(k));
        if (part != nullptr && picture != "pack_" + std::to_string(k)) owner->removeChild(part, true);
    }
}

void BoosterBankControlItemRenderer::initRewardItems(const Maker& make, const BankPackProto& pack) {
    if (_noviceFrame) _noviceFrame->setVisible(pack.getIsNovice());
    if (_saleContainer) _saleContainer->setVisible(pack.getIsNovice());
    if (_hitContainer) _hitContainer->setVisible(pack.getIsHit());
    const ILocalization* localization = _services != nullptr ? _services->localization() : nullptr;
    if (_title) _title->setText(pack.getTitle() && localization != nullptr ? localization->getLocalizedText(*pack.getTitle()) : std::string());
    if (_itemsContainer) {
        // The old items leave the display first, while _items still holds the pointers that name
        // them.
        for (const auto& item : _items) _itemsContainer->removeChild(item.get());
    }
    _items.clear();
    // Calling an empty maker would throw. The badges and the title are already set by now.
    if (!make || !_itemsContainer) return;
    double x = 0;
    for (const auto& reward : pack.rewardsCollection()) {
        // A reward without a type counts as not cash and gets an item.
        if (!reward || reward->getType().value_or("") == "cash") continue;
        auto item = std::dynamic_pointer_cast<BankRewardItemControl>(make(BankRewardItemControl::CONTROL_NAME));
        if (!item) continue;
        item->setRewardProto(*reward, localization);
        item->setX(x);
        // Items 50 and 60 wide stand at 0 and 58, and a third would stand at 126. An item that
        // could not be made was skipped above and leaves no gap.
        x += item->width() + ITEM_GAP;
        _itemsContainer->addChild(item);
        _items.push_back(std::move(item));
    }
}

} // namespace wsp
