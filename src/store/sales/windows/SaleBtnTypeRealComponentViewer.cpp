/*
 * Switches between icons that are already in the layout, changing only their visibility, so no
 * picture is loaded here.
 */
#include "store/sales/windows/SaleBtnTypeRealComponentViewer.h"

#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

void SaleBtnTypeRealComponentViewer::bindParts(LayoutBindings& bindings) {
    SaleBtnTypeComponentViewer::bindParts(bindings);
    bindings.bind("_imagePlaceHolder", _imagePlaceHolder);
}

void SaleBtnTypeRealComponentViewer::setCurrentTexture(const std::string& name) {
    if (!_imagePlaceHolder) return;
    const std::string wanted = ICON_PREFIX + name;
    for (const auto& child : _imagePlaceHolder->children()) {
        if (!child || child->name().empty()) continue;
        // For the name "gold" only the child "buttons/gold" is shown. The empty check keeps a
        // child named just "buttons/" from matching an empty name.
        child->setVisible(!name.empty() && child->name() == wanted);
    }
}

} // namespace wsp
