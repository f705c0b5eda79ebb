/*
 * Hands a page address to the browser service and falls back to a dialog showing the address when
 * that service is missing or throws.
 */
#include "app/PageOpener.h"

#include "core/Logger.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"

namespace wsp {

void PageOpener::open(const std::string& page) {
    if (page.empty()) return;
    if (!_s.openUrl) {
        log("PageOpener", "no browser here for", page);
        tell(page);
        return;
    }
    try {
        _s.openUrl(page);
    } catch (const std::exception& e) {
        log("PageOpener", "the page cannot be opened:", e.what());
        tell(page);
    }
}

void PageOpener::tell(const std::string& page) {
    // With no usable dialogs or no text source, the line that open has logged is all that remains.
    if (_s.dialogs == nullptr || !_s.dialogs->supported() || !_s.text) return;
    // One note at a time: a second press while it is up changes nothing.
    if (_note && _note->isOpen()) return;
    _note = _s.dialogs->showAlert(_s.text(TITLE, {}), _s.text(TEXT, page), {_s.text(OK, {})}, true);
}

std::function<void(const std::string&)> PageOpener::function(Services services) {
    // The returned function shares this one opener between its copies, which keeps the note that
    // the one-at-a-time check looks at.
    auto opener = std::make_shared<PageOpener>(std::move(services));
    return [opener](const std::string& page) { opener->open(page); };
}

} // namespace wsp
