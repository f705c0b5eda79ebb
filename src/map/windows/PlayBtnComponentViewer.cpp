/*
 * Writes the kept level number and the ruler mark into whatever parts the layout has, at each
 * show.
 */
#include "map/windows/PlayBtnComponentViewer.h"

#include "core/Logger.h"
#include "core/utils/FormatStringUtils.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

void PlayBtnComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_levelTf", _levelTf);
    bindings.bind("_playBtn", _playBtn);
    bindings.bind("_rulerIcon", _rulerIcon);
}

void PlayBtnComponentViewer::show() {
    BaseComponentViewer::show();
    if (_levelTf) {
        // An ident such as "0012" shows as "12".
        _levelTf->setText(FormatStringUtils::removeZerosAtLeft(_level));
    } else if (!_toldNoText) {
        _toldNoText = true;
        log(*this, "the layout has no _levelTf; no level number is shown");
    }
    // Applied again at the show, because setShowRuler only keeps the flag when the icon isn't
    // bound yet.
    if (_rulerIcon) _rulerIcon->setVisible(_showRuler);
}

void PlayBtnComponentViewer::setShowRuler(bool show) {
    _showRuler = show;
    if (_rulerIcon) _rulerIcon->setVisible(show);
}

} // namespace wsp
