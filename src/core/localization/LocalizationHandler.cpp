/*
 * Fetches layout texts from the localization and centres the pivot of fields that size themselves.
 */
#include "core/localization/LocalizationHandler.h"

#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"

namespace wsp {

std::optional<std::string> LocalizationHandler::localize(const std::string& key) {
    return _localization.getLocalizedText(key);
}

void LocalizationHandler::textLocalized(DisplayObject& object, const std::string&, const Value&) {
    auto* field = dynamic_cast<TextField*>(&object);
    if (field == nullptr || field->autoSize() == TextAutoSize::None) return;
    // Bounds in the field's own space may not start at 0: x -2 and width 104 give pivot 50.
    const Rectangle box = field->getBounds(field);
    field->setPivotX(box.x + box.width / 2);
    field->setPivotY(box.y + box.height / 2);
}

} // namespace wsp
