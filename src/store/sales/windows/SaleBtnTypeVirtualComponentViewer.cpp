/*
 * Adds the icon group to the parts that the base button viewer binds from the layout.
 */
#include "store/sales/windows/SaleBtnTypeVirtualComponentViewer.h"

#include "platform/display/DisplayObjectContainer.h"

namespace wsp {

void SaleBtnTypeVirtualComponentViewer::bindParts(LayoutBindings& bindings) {
    SaleBtnTypeComponentViewer::bindParts(bindings);
    bindings.bind("_imagePlaceHolder", _imagePlaceHolder);
}

} // namespace wsp
