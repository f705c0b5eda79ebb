/*
 * Binds the result window's layout parts and shows one of two text pairs, sent or failed, for the
 * flag the controller passes.
 */
#include "service_windows/ReportResultComponentViewer.h"

#include "platform/display/DisplayObject.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/ui/Button.h"

namespace wsp {

void ReportResultComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_submitButton", _submitButton);
    bindings.bind("_headerSentTf", _headerSentTf);
    bindings.bind("_infoSentTF", _infoSentTF);
    bindings.bind("_headerFailedTf", _headerFailedTf);
    bindings.bind("_infoFailedTF", _infoFailedTF);
}

// Both pairs are set on each call, so a reused window drops its earlier result: false hides the
// sent pair and shows the failed one. Unbound parts are skipped.
void ReportResultComponentViewer::showResult(bool success) {
    for (const auto& part : {_headerSentTf, _infoSentTF}) {
        if (part) part->setVisible(success);
    }
    for (const auto& part : {_headerFailedTf, _infoFailedTF}) {
        if (part) part->setVisible(!success);
    }
}

} // namespace wsp
