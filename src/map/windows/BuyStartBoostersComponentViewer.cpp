/*
 * Fills the purchase window's text fields and shows one of three pictures, or blanks them all.
 * fill() and showNothing() both reach the images through picture(), so the mapping from type to
 * image stands in one place. Each bound part may be absent from the layout, and then just that
 * part is skipped.
 */
#include "map/windows/BuyStartBoostersComponentViewer.h"

#include "core/ApplicationServices.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void BuyStartBoostersComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_titleText", _titleText);
    bindings.bind("_descriptionTf", _descriptionTf);
    bindings.bind("_priceText", _priceText);
    bindings.bind("_countText", _countText);
    bindings.bind("_startBooster1", _startBooster1);
    bindings.bind("_startBooster2", _startBooster2);
    bindings.bind("_startBooster3", _startBooster3);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_buyButton", _buyButton);
}

// Without services or a localization the key itself is returned, so the field shows the raw key
// rather than staying blank.
std::string BuyStartBoostersComponentViewer::localized(const std::string& key) const {
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    return texts != nullptr ? texts->getLocalizedText(key) : key;
}

std::shared_ptr<DisplayObject> BuyStartBoostersComponentViewer::picture(const std::string& type) const {
    if (type == "1") return _startBooster1;
    if (type == "2") return _startBooster2;
    if (type == "3") return _startBooster3;
    return nullptr;
}

void BuyStartBoostersComponentViewer::fill(const std::string& type, const std::string& nameKey, const std::string& descriptionKey,
                                           std::int64_t price, std::int32_t packSize) {
    if (_titleText) _titleText->setText(localized(nameKey));
    if (_descriptionTf) _descriptionTf->setText(localized(descriptionKey));
    if (_priceText) _priceText->setText(std::to_string(price));
    // The escape is the multiplication sign, so a pack size of 5 reads as a times sign and 5.
    if (_countText) _countText->setText("\u00D7" + std::to_string(packSize));
    // Each picture is set, not just the matching one, so that the picture of an earlier fill is
    // hidden; a type such as "4" leaves none visible.
    for (const char* each : {"1", "2", "3"}) {
        if (const auto shown = picture(each)) shown->setVisible(type == each);
    }
}

void BuyStartBoostersComponentViewer::showNothing() {
    for (const auto& field : {_titleText, _descriptionTf, _priceText, _countText}) {
        if (field) field->setText("");
    }
    for (const char* each : {"1", "2", "3"}) {
        if (const auto shown = picture(each)) shown->setVisible(false);
    }
}

} // namespace wsp
