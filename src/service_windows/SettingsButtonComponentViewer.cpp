/*
 * Binds the layout's single settings button, which the controller then listens to after each show.
 */
#include "service_windows/SettingsButtonComponentViewer.h"

#include "platform/ui/Button.h"

namespace wsp {

void SettingsButtonComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_settingButton", _settingButton);
}

} // namespace wsp
