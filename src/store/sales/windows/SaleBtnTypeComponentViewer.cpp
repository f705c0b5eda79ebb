/*
 * Binds the countdown text from the layout and writes to it; a layout without that text makes
 * setTimerText do nothing.
 */
#include "store/sales/windows/SaleBtnTypeComponentViewer.h"

#include "platform/text/TextField.h"

namespace wsp {

void SaleBtnTypeComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_timerTf", _timerTf);
}

void SaleBtnTypeComponentViewer::setTimerText(const std::string& text) {
    if (_timerTf) _timerTf->setText(text);
}

} // namespace wsp
