/*
 * Adds the OK and retry buttons, found by name in the layout, to the parts the base viewer binds.
 */
#include "service_windows/PersonalDataDeleteFailComponentViewer.h"

#include "platform/layout/LayoutBindings.h"
#include "platform/ui/Button.h"

namespace wsp {

void PersonalDataDeleteFailComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_okButton", _okButton);
    bindings.bind("_retryButton", _retryButton);
}

} // namespace wsp
