/*
 * Shows three hint pictures and turns button taps into CLOSE_CLICK and PLAY_CLICK events. update()
 * is the centre: it makes each picture whose texture has arrived, decides whether the window must
 * stay invisible until the load ends, and puts the pictures into their holders. It can run again
 * at any time, from show(), rebuild() or the end of the load, because finished pictures and filled
 * holders are skipped. Names must be set through setTexture() before the first update().
 */
#include "map/windows/NeedMoreStarsComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/SoundManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/ui/Button.h"

namespace wsp {

NeedMoreStarsComponentViewer::~NeedMoreStarsComponentViewer() {
    stopWaiting();
    stopListeningToButtons();
}

void NeedMoreStarsComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_playBtn", _playBtn);
    bindings.bind("_img1", _holders[0]);
    bindings.bind("_img2", _holders[1]);
    bindings.bind("_img3", _holders[2]);
}

void NeedMoreStarsComponentViewer::setTexture(const std::string& textureHint1, const std::string& textureHint2,
                                              const std::string& textureHint3) {
    _names = {textureHint1, textureHint2, textureHint3};
}

void NeedMoreStarsComponentViewer::show() {
    BaseComponentViewer::show();
    update();
    // The buttons are listened to afresh on each show, so a show without a hide between does not
    // double the taps.
    stopListeningToButtons();
    if (_closeButton) _closeListener = _closeButton->addEventListener(Button::TRIGGERED, [this](const Event&) { tapped(CLOSE_CLICK); });
    if (_playBtn) _playListener = _playBtn->addEventListener(Button::TRIGGERED, [this](const Event&) { tapped(PLAY_CLICK); });
}

void NeedMoreStarsComponentViewer::rebuild() {
    BaseComponentViewer::rebuild();
    // The made pictures are kept in _pictures, so this only has to place them in holders that are
    // empty.
    update();
}

void NeedMoreStarsComponentViewer::tapped(const char* event) {
    if (_services != nullptr && _services->sound != nullptr) _services->sound->playSound("tap");
    dispatchEventWith(event);
}

void NeedMoreStarsComponentViewer::update() {
    bool missing = false;
    for (std::size_t i = 0; i < _names.size(); ++i) {
        // A picture made by an earlier pass is kept; an empty name counts as nothing to show, not
        // as missing.
        if (_pictures[i] || _names[i].empty()) continue;
        TexturePtr texture = _assetManager != nullptr ? _assetManager->getTexture(_names[i]) : nullptr;
        if (!texture) {
            missing = true;
            continue;
        }
        _pictures[i] = std::make_shared<Image>(std::move(texture));
        _pictures[i]->setTouchable(false);
    }
    // The window shows once its pictures are in, never as an empty panel; once the load that
    // should bring them has ended it shows with what came.
    if (missing && !_loadWait.waiting() && !_loadEnded && _assetManager != nullptr) {
        _loadWait.start(*_assetManager, [this](const Value*) {
            _loadEnded = true;
            update();
        });
    } else if (!missing) {
        stopWaiting();
    }
    setVisible(!_loadWait.waiting());
    for (std::size_t i = 0; i < _pictures.size(); ++i) {
        // The child count keeps a later pass from adding a picture to a holder that already has
        // content.
        if (_pictures[i] && _holders[i] && _holders[i]->numChildren() == 0) _holders[i]->addChild(_pictures[i]);
    }
}

void NeedMoreStarsComponentViewer::stopWaiting() {
    _loadWait.stop();
}

void NeedMoreStarsComponentViewer::stopListeningToButtons() {
    if (_closeListener != 0 && _closeButton) _closeButton->removeEventListener(Button::TRIGGERED, _closeListener);
    if (_playListener != 0 && _playBtn) _playBtn->removeEventListener(Button::TRIGGERED, _playListener);
    // The ids are cleared even when a button is gone, so no stale id is used on the next show.
    _closeListener = _playListener = 0;
}

void NeedMoreStarsComponentViewer::hide() {
    stopListeningToButtons();
    stopWaiting();
    // The next show may wait for a load again if a picture is still missing.
    _loadEnded = false;
    // A hide during the wait would otherwise leave the window invisible.
    setVisible(true);
    for (const auto& picture : _pictures) {
        // Pictures leave their holders but stay in _pictures, so the next show places them without
        // asking for the textures again.
        if (picture) picture->removeFromParent();
    }
    BaseComponentViewer::hide();
}

} // namespace wsp
