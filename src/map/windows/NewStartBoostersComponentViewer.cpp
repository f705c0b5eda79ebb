/*
 * Binds the layout's parts and shows one of three booster pictures beside a count text. Both fill
 * and showNothing reach the pictures through picture, and a part the layout didn't supply is
 * skipped.
 */
#include "map/windows/NewStartBoostersComponentViewer.h"

#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void NewStartBoostersComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_countText", _countText);
    bindings.bind("_startBooster1", _startBooster1);
    bindings.bind("_startBooster2", _startBooster2);
    bindings.bind("_startBooster3", _startBooster3);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_continueButton", _continueButton);
}

std::shared_ptr<DisplayObject> NewStartBoostersComponentViewer::picture(const std::string& type) const {
    if (type == "1") return _startBooster1;
    if (type == "2") return _startBooster2;
    if (type == "3") return _startBooster3;
    return nullptr;
}

void NewStartBoostersComponentViewer::fill(const std::string& type, std::int64_t owned) {
    if (_countText) _countText->setText("\u00D7" + std::to_string(owned));
    // Each picture is set, not just the chosen one, so that the one from an earlier fill
    // disappears: type "2" gives hidden, visible, hidden, and an unknown type hides all three.
    for (const char* each : {"1", "2", "3"}) {
        if (const auto shown = picture(each)) shown->setVisible(type == each);
    }
}

void NewStartBoostersComponentViewer::showNothing() {
    if (_countText) _countText->setText("");
    for (const char* each : {"1", "2", "3"}) {
        if (const auto shown = picture(each)) shown->setVisible(false);
    }
}

} // namespace wsp
