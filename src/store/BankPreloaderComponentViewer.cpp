/*
 * Turns the icon by STEP on each tick of an Enterframer that exists only while the viewer is
 * shown; hiding, destroying or destructing it ends the ticking.
 */
#include "store/BankPreloaderComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/utils/Enterframer.h"
#include "platform/display/DisplayObject.h"
#include "platform/layout/LayoutBindings.h"

namespace wsp {

BankPreloaderComponentViewer::~BankPreloaderComponentViewer() { stopTicking(); }

void BankPreloaderComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_icon", _icon);
}

void BankPreloaderComponentViewer::show() {
    BaseComponentViewer::show();
    // A repeated show would otherwise replace a running ticker without disposing it.
    stopTicking();
    if (_services != nullptr && _services->scheduler != nullptr) {
        // The callback holds a raw this, so the ticker must be disposed before the viewer is gone.
        _ticker = Enterframer::create(*_services->scheduler, [this](Enterframer*) { advanceTime(0); });
    }
}

void BankPreloaderComponentViewer::advanceTime(double) {
    if (_icon) _icon->setRotation(_icon->rotation() + STEP);
}

void BankPreloaderComponentViewer::hide() {
    stopTicking();
    BaseComponentViewer::hide();
}

void BankPreloaderComponentViewer::destroy() {
    stopTicking();
    BaseComponentViewer::destroy();
}

void BankPreloaderComponentViewer::stopTicking() {
    if (_ticker) _ticker->dispose();
    _ticker.reset();
}

} // namespace wsp
