/*
 * Settles which container the level scene draws on and keeps the finished board fitted to the
 * stage. A container is made here only when none was bound. gameSceneReady takes the one
 * measurement that later resizes reuse, until destroy drops it.
 */
#include "level/GameComponentViewer.h"

#include <algorithm>

#include "platform/layout/LayoutBindings.h"
#include "platform/display/Sprite.h"
#include "platform/ui/LayoutGroup.h"
#include "core/components/UiBuilder.h"
#include "platform/display/Stage.h"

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

void GameComponentViewer::gameSceneReady() {
    _board.reset();
    if (const auto container = gameContainer()) {
        // The bounds are taken in the container's own space. An empty board leaves _board unset,
        // so fitBoard returns early and the scale stays at 1.
        container->setScale(1);
        const Rectangle local = container->getBounds(container.get());
        if (local.width > 0 && local.height > 0) _board = local;
    }
    resize();
}

void GameComponentViewer::resize() {
    BaseComponentViewer::resize();
    fitBoard();
}

void GameComponentViewer::fitBoard() {
    // Margins are read from the layout's data for its direct child, so the viewer's own container
    // is never fitted.
    if (!_board || !_layout || !_gameContainer || _gameContainer->parent() != _layout.get() || _uiBuilder == nullptr) return;
    const Value& margins = _layout->layoutData(_gameContainer.get());
    for (const char* edge : {"left", "right", "top", "bottom"}) {
        if (!margins[edge].isNumber()) return;
    }
    const double boxW = _uiBuilder->stage().stageWidth() - margins["left"].asNumber() - margins["right"].asNumber();
    const double boxH = _uiBuilder->stage().stageHeight() - margins["top"].asNumber() - margins["bottom"].asNumber();
    if (boxW <= 0 || boxH <= 0) return;
    // With a 1000x600 stage, margins of 100 and an 800x800 board starting at x = -40, the box is
    // 800x400 and the scale 0.5. The container goes to x = 100 + 200 + 20 = 320, which puts the
    // board's left edge at 300.
    const double scale = std::min({1.0, boxW / _board->width, boxH / _board->height});
    _gameContainer->setScale(scale);
    _gameContainer->setPosition(margins["left"].asNumber() + (boxW - _board->width * scale) / 2 - _board->x * scale,
                                margins["top"].asNumber() + (boxH - _board->height * scale) / 2 - _board->y * scale);
}

void GameComponentViewer::destroy() {
    _board.reset();
    if (_ownContainer) _ownContainer->removeFromParent(true);
    _ownContainer.reset();
    _gameContainer.reset();
    BaseComponentViewer::destroy();
}

std::shared_ptr<DisplayObjectContainer> GameComponentViewer::gameContainer() const {
    return _gameContainer ? _gameContainer : _ownContainer;
}

} // namespace wsp
