/*
 * Runs the overlay's fades as scheduler tweens. One value, _textAlpha, drives the whole title
 * group and a dimmed background, while a text on black fades the background and its field
 * separately. Both kinds queue their fade-in and fade-out at once, told apart by delays, so
 * stopText() has to drop the pending ones before another text starts. Without a scheduler the
 * fades jump to their end values.
 */
#include "map/windows/CinemaComponentViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/components/UiBuilder.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

CinemaComponentViewer::CinemaComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {
    // The overlay takes every touch on its area, so the map below gets none while it is open.
    setTouchable(true);
}

void CinemaComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_background", _background);
    bindings.bind("_chapterTf", _chapterTf);
    bindings.bind("_tfBg", _tfBg);
    bindings.bind("_dec1", _dec1);
    bindings.bind("_dec2", _dec2);
    bindings.bind("_dec3", _dec3);
    bindings.bind("_dec4", _dec4);
    bindings.bind("_simpleTf", _simpleTf);
}

Scheduler* CinemaComponentViewer::scheduler() const {
    return _uiBuilder != nullptr ? &_uiBuilder->scheduler() : (_services != nullptr ? _services->scheduler : nullptr);
}

std::vector<std::shared_ptr<DisplayObject>> CinemaComponentViewer::titleParts() const {
    std::vector<std::shared_ptr<DisplayObject>> parts;
    // The conversion of _chapterTf gives the braced list a single element type, which the loop
    // needs to deduce it. The background is left out because setTextAlpha() gives it a weaker
    // opacity of its own.
    for (const std::shared_ptr<DisplayObject>& part : {_tfBg, _dec1, _dec2, _dec3, _dec4, std::shared_ptr<DisplayObject>(_chapterTf)}) {
        if (part) parts.push_back(part);
    }
    return parts;
}

void CinemaComponentViewer::show() {
    BaseComponentViewer::show();
    setTouchable(true);
    stopText();
    if (_simpleTf) _simpleTf->setAlpha(0);
    for (const auto& part : titleParts()) part->setVisible(false);
    _textAlpha = 0;
    if (_background) _background->setAlpha(0);
    if (!_layout) return;
    _layout->setAlpha(0);
    if (Scheduler* s = scheduler()) s->removeTweens(_layout);
    fadeAlpha(_layout, 1, APPEARING_TIME, 0);
}

void CinemaComponentViewer::hide() {
    stopText();
    BaseComponentViewer::hide();
}

void CinemaComponentViewer::disappear() {
    // Fading out, the overlay lets touches through to what the scenario's end opens.
    setTouchable(false);
    Scheduler* s = scheduler();
    // With nothing to fade, COMPLETE still goes out, at once, since the controller hides the
    // component in answer to it.
    if (!_layout || s == nullptr) {
        dispatchEventWith(COMPLETE);
        return;
    }
    s->removeTweens(_layout);
    Tween& out = s->tween(_layout, APPEARING_TIME);
    out.animate("alpha", 0).onComplete([this] { dispatchEventWith(COMPLETE); });
    registerTween(out.id());
}

void CinemaComponentViewer::setTextAlpha(double value) {
    _textAlpha = std::clamp(value, 0.0, 1.0);
    // At a value of 0.5 the title parts stand at 0.5 and the background at 0.15.
    for (const auto& part : titleParts()) part->setAlpha(_textAlpha);
    if (_background) _background->setAlpha(0.3 * _textAlpha);
}

void CinemaComponentViewer::stopText() {
    Scheduler* s = scheduler();
    if (s == nullptr) return;
    for (SchedulerId id : _textCalls) s->cancel(id);
    _textCalls.clear();
    // The address of _textAlpha is the tween target, so its fades are removed by the same pointer
    // they were made with.
    s->removeTweens(&_textAlpha);
    if (_background) s->removeTweens(_background);
    if (_simpleTf) s->removeTweens(_simpleTf);
}

void CinemaComponentViewer::fadeTextAlpha(double to, double seconds, double delay) {
    Scheduler* s = scheduler();
    if (s == nullptr) {
        setTextAlpha(to);
        return;
    }
    Tween& t = s->tween(&_textAlpha, seconds);
    t.animate([this] { return _textAlpha; }, [this](double v) { setTextAlpha(v); }, to).setDelay(delay);
    _textCalls.push_back(t.id());
    registerTween(t.id());
}

void CinemaComponentViewer::fadeAlpha(const std::shared_ptr<DisplayObject>& object, double to, double seconds, double delay) {
    Scheduler* s = scheduler();
    if (!object) return;
    if (s == nullptr) {
        object->setAlpha(to);
        return;
    }
    // The layout's own fades replace each other; a text's are laid out ahead, each after its delay.
    if (object == _layout) s->removeTweens(object);
    Tween& t = s->tween(object, seconds);
    t.animate("alpha", to).setDelay(delay);
    registerTween(t.id());
    // Text fades alone are recorded for stopText(); the layout's appearing fade must outlive a
    // text that starts while it runs.
    if (object != _layout) _textCalls.push_back(t.id());
}

void CinemaComponentViewer::showChapterText(const std::string& text, double duration) {
    stopText();
    if (_simpleTf) _simpleTf->setAlpha(0);
    for (const auto& part : titleParts()) {
        part->setVisible(true);
        part->setAlpha(0);
    }
    if (_chapterTf) _chapterTf->setText(text);
    // A title of 5 seconds fades in from 0 to 1 and out from 4 to 5; one of 1 second gets fades of
    // 0.5, so the second starts just as the first ends.
    const double fade = std::min(SHOW_HIDE_TIME, duration / 2);
    fadeTextAlpha(1, fade, 0);
    fadeTextAlpha(0, fade, duration - fade);
}

void CinemaComponentViewer::showTextOnBlack(const std::string& text, double duration) {
    stopText();
    // A title still standing gives way to the black.
    for (const auto& part : titleParts()) part->setVisible(false);
    _textAlpha = 0;
    if (_simpleTf) {
        _simpleTf->setText(text);
        _simpleTf->setAlpha(0);
    }
    // For 8 seconds the black comes over 0 to 1 and the text over 1 to 2, then the text goes over
    // 6 to 7 and the black over 7 to 8. For 2 seconds each step takes 0.5 and the four follow one
    // another without a pause.
    const double black = std::min(SHOW_BLACK_TIME, duration / 4);
    const double textFade = std::min(SHOW_TEXT_TIME, duration / 4);
    fadeAlpha(_background, 1, black, 0);
    fadeAlpha(_simpleTf, 1, textFade, black);
    fadeAlpha(_simpleTf, 0, textFade, duration - 2 * textFade);
    fadeAlpha(_background, 0, black, duration - black);
}

} // namespace wsp
