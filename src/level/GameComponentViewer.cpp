#include "level/GameComponentViewer.h"

#include "platform/layout/LayoutBindings.h"
#include "platform/display/Sprite.h"

namespace wsp {

void GameComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_gameContainer", _gameContainer);
}

void GameComponentViewer::show() {
    BaseComponentViewer::show();
    if (!_gameContainer && !_ownContainer) {
        _ownContainer = std::make_shared<Sprite>();
        _ownContainer->setName("_gameContainer");
        addChild(_ownContainer);
    }
    // Without a layout the base announces nothing; the container is all there is to show.
    if (!componentConfig()) {
        _startTweensCount = 1;
        tweenComplete();
    }
}

void GameComponentViewer::destroy() {
    if (_ownContainer) _ownContainer->removeFromParent(true);
    _ownContainer.reset();
    _gameContainer.reset();
    BaseComponentViewer::destroy();
}

std::shared_ptr<DisplayObjectContainer> GameComponentViewer::gameContainer() const {
    return _gameContainer ? _gameContainer : _ownContainer;
}

} // namespace wsp
