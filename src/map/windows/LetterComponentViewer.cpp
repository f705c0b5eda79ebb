/*
 * Displays a letter and reports when the reader is done with it. Showing fills the parts from the
 * replica record and fades the window in; a tap then fades it out and dispatches COMPLETE. One
 * flag gates the taps: it is raised only once the window is fully visible and lowered by the first
 * accepted tap or by hiding. Filling relies on positions remembered from the layout, since it
 * moves the parts itself.
 */
#include "map/windows/LetterComponentViewer.h"

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/UiBuilder.h"
#include "core/utils/FormatStringUtils.h"
#include "data/dialog/DialogReplicaProto.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

LetterComponentViewer::LetterComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {
    addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
        if (const TouchEvent* t = TouchEvent::from(e)) onTouch(*t);
    });
}

void LetterComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_bgImage", _bgImage);
    bindings.bind("_headerContainer", _headerContainer);
    bindings.bind("_avatarImage", _avatarImage);
    bindings.bind("_headerTf", _headerTf);
    bindings.bind("_messageTf", _messageTf);
}

void LetterComponentViewer::fitTouchArea() {
    if (_uiBuilder == nullptr) return;
    if (!_touchArea) {
        _touchArea = std::make_shared<Quad>(1, 1, 0x000000);
        _touchArea->setAlpha(0);
    }
    _touchArea->setSize(_uiBuilder->stage().stageWidth(), _uiBuilder->stage().stageHeight());
    // At index 0 the transparent quad lies beneath the other children, covering the stage's size
    // without hiding anything.
    if (_touchArea->parent() != this) addChildAt(_touchArea, 0);
}

void LetterComponentViewer::show() {
    BaseComponentViewer::show();
    fitTouchArea();
    _takingTouches = false;
    // A fade left over from an earlier showing would compete with the new one for alpha, and its
    // completion could still fire.
    if (_uiBuilder != nullptr) _uiBuilder->scheduler().removeTweens(this);
    setAlpha(0);
    fill();
    if (Tween* in = doTween(shared_from_this(), FADE_TIME)) {
        in->animate("alpha", 1).onComplete([this] { _takingTouches = true; });
    } else {
        // Without a tween nothing would raise alpha or the flag, so the window opens at once.
        setAlpha(1);
        _takingTouches = true;
    }
}

void LetterComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    fitTouchArea();
}

void LetterComponentViewer::hide() {
    _takingTouches = false;
    BaseComponentViewer::hide();
}

void LetterComponentViewer::fill() {
    const ILocalization* l = _services != nullptr ? _services->localization() : nullptr;
    auto text = [l](const std::string& key) { return l != nullptr ? l->getLocalizedText(key) : key; };
    auto texture = [this](const std::optional<std::string>& name) -> TexturePtr {
        // Null covers both an unnamed and an unknown texture, but only the unknown one is logged;
        // callers then keep the texture already set.
        if (isNullOrEmpty(name) || _assetManager == nullptr) return nullptr;
        TexturePtr found = _assetManager->getTexture(*name);
        if (!found) log(*this, "no texture", *name);
        return found;
    };
    // Taken once, before the first fill moves the parts, so that later fills start from the
    // layout's own positions.
    if (_avatarImage && _messageTf && !_laidOutTaken) {
        _avatarAt = {_avatarImage->x(), _avatarImage->y()};
        _messageBottom = _messageTf->y() + _messageTf->boxHeight();
        _laidOutTaken = true;
    }
    const std::string letter = _replica ? _replica->m_letterId().value_or("") : "";
    if (_bgImage) {
        if (TexturePtr bg = texture(_replica ? _replica->m_letterBg() : std::nullopt)) _bgImage->setTexture(bg);
    }
    if (_avatarImage) {
        // Scale goes back to 1 so that the avatar's size, on which the header and message are
        // placed below, is the unscaled one.
        _avatarImage->setScale(1);
        if (TexturePtr avatar = texture(_replica ? _replica->m_letterAvatar() : std::nullopt)) {
            _avatarImage->setTexture(avatar);
            _avatarImage->readjustSize();
        }
        _avatarImage->setPosition(_avatarAt.x, _avatarAt.y);
    }
    double headerWidth = 0, headerY = _avatarAt.y;
    if (_headerContainer) {
        auto* group = dynamic_cast<LayoutGroup*>(_headerContainer.get());
        headerWidth = group != nullptr && group->explicitWidth() > 0 ? group->explicitWidth() : _headerContainer->width();
        headerY = _headerContainer->y();
    }
    const double avatarW = _avatarImage ? _avatarImage->width() : 0, avatarH = _avatarImage ? _avatarImage->height() : 0;
    if (_headerTf) {
        _headerTf->setAutoScale(true);
        _headerTf->setText(text(letter + "_title"));
        // Leaves 10 on each side of the title: with a header 600 wide and an avatar 100 wide at x
        // 0, the box is 480 wide and runs from 110 to 590.
        _headerTf->setSize(headerWidth - avatarW - 20, _headerTf->boxHeight());
        _headerTf->setX(_avatarAt.x + avatarW + 10);
        _headerTf->setY(_avatarAt.y + avatarH / 2 - _headerTf->boxHeight() / 2);
    }
    if (_messageTf) {
        _messageTf->setAutoScale(true);
        _messageTf->setText(text(letter + "_text"));
        const double y = headerY + avatarH + 10;
        _messageTf->setY(y);
        // The bottom edge stays where the layout put it while the top follows the avatar: with a
        // bottom of 500, a header at 40 and an avatar 90 high, the text starts at 140 and is 360
        // high.
        _messageTf->setSize(_messageTf->boxWidth(), _messageBottom - y);
    }
}

void LetterComponentViewer::onTouch(const TouchEvent& event) {
    if (!_takingTouches || event.getTouch(*this, TouchPhase::Ended) == nullptr) return;
    // Lowered before the fade starts, so a second tap during it cannot dispatch COMPLETE twice.
    _takingTouches = false;
    if (Tween* out = doTween(shared_from_this(), FADE_TIME)) {
        out->animate("alpha", 0).onComplete([this] { dispatchEventWith(COMPLETE); });
    } else {
        dispatchEventWith(COMPLETE);
    }
}

} // namespace wsp
