/*
 * Shows the picture and turns button taps into the viewer's own events, which the controller
 * listens for. placePicture runs from each rebuild and again from the loader wait, so the picture
 * appears whether the layout or the texture is ready first. The button listeners last from show to
 * hide, while the image object is kept beyond that.
 */
#include "service_windows/ComingSoonComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace wsp {

// The loader may die first at shutdown: its listener stays and finds this viewer gone.
ComingSoonComponentViewer::~ComingSoonComponentViewer() { stopListeningToButtons(); }

void ComingSoonComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_acceptButton", _acceptButton);
    bindings.bind("_imageHolder", _imageHolder);
}

void ComingSoonComponentViewer::show() {
    BaseComponentViewer::show();
    stopListeningToButtons();
    // Makes one listener per button. The inner lambda copies this and the event name pointer, so
    // it stays valid after show returns. The sound is optional; the event goes out either way.
    auto tapped = [this](const char* event) {
        return [this, event](const Event&) {
            if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
            dispatchEventWith(event);
        };
    };
    if (_closeButton) _closeListener = _closeButton->addEventListener(Button::TRIGGERED, tapped(CLOSE));
    if (_acceptButton) _acceptListener = _acceptButton->addEventListener(Button::TRIGGERED, tapped(PLAY_TRIGGER));
}

void ComingSoonComponentViewer::rebuild() {
    BaseComponentViewer::rebuild();
    placePicture();
}

void ComingSoonComponentViewer::placePicture() {
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (!_image && loader != nullptr) {
        if (TexturePtr texture = loader->getTexture(PICTURE)) {
            _image = std::make_shared<Image>(texture);
            _image->setTouchable(false);
            // Once the image exists the texture is not asked for again, so the wait has no more
            // use.
            stopListeningToLoader();
        } else if (!_pictureWait.waiting()) {
            _pictureWait.start(*loader, [this](const Value*) { placePicture(); });
        }
    }
    // The count check keeps a repeated call from adding the image twice, while a holder emptied by
    // hide takes the kept image again.
    if (_image && _imageHolder && _imageHolder->numChildren() == 0) _imageHolder->addChild(_image);
}

void ComingSoonComponentViewer::hide() {
    // The image is kept for the next show.
    if (_imageHolder) _imageHolder->removeChildren(false);
    stopListeningToButtons();
    BaseComponentViewer::hide();
}

void ComingSoonComponentViewer::stopListeningToLoader() {
    _pictureWait.stop();
}

void ComingSoonComponentViewer::stopListeningToButtons() {
    if (_closeButton && _closeListener != 0) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_acceptButton && _acceptListener != 0) _acceptButton->removeEventListener(Button::TRIGGERED, _acceptListener);
    _closeListener = _acceptListener = 0;
}

} // namespace wsp
