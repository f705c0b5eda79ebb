/*
 * Adds the OK button, found by name in the layout, to the parts the base viewer binds.
 */
#include "service_windows/PersonalDataDeleteSuccessComponentViewer.h"

#include "platform/layout/LayoutBindings.h"
#include "platform/ui/Button.h"

namespace wsp {

void PersonalDataDeleteSuccessComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_okButton", _okButton);
}

} // namespace wsp
