/*
 * Plays one movie behind a black cover that hides both its start and its end. update() fades the
 * cover in, startMovie() builds the player while the screen is black, and the cover then fades out
 * again. The movie's end and an accepted skip both go through closeThroughBlack(), which sends
 * COMPLETE once the cover is opaque. Taps are steered by three shared flags, _lock, _tapPending
 * and _closing, and hide() resets them and tears down the player, the cover, the library and the
 * listeners.
 */
#include "map/windows/MovieComponentViewer.h"

#include <algorithm>
#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/animation/QuavlePlayer.h"
#include "core/animation/QuavlePlayerEvent.h"
#include "core/components/UiBuilder.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

MovieComponentViewer::~MovieComponentViewer() {
    // The scheduler knows this object by its IAnimatable base, as added in startMovie(), so the
    // cast picks that same base for the removal.
    if (Scheduler* s = scheduler()) s->remove(static_cast<IAnimatable*>(this));
}

void MovieComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_background", _background);
    bindings.bind("_topBlack", _topBlack);
    bindings.bind("_bottomBlack", _bottomBlack);
    bindings.bind("_skippableTf", _skippableTf);
    bindings.bind("_unskippableTF", _unskippableTF);
}

// The builder's scheduler comes first and the services' one is the fallback; the result is null
// when neither exists, so each caller checks it.
Scheduler* MovieComponentViewer::scheduler() const {
    return _uiBuilder != nullptr ? &_uiBuilder->scheduler() : (_services != nullptr ? _services->scheduler : nullptr);
}

void MovieComponentViewer::show() {
    BaseComponentViewer::show();
    // All parts start transparent. The backdrop and bars turn opaque in update(), when the cover
    // is already black, and the hints only in showHint().
    for (const std::shared_ptr<DisplayObject>& part : {_background, _topBlack, _bottomBlack, std::shared_ptr<DisplayObject>(_skippableTf),
                                                       std::shared_ptr<DisplayObject>(_unskippableTF)}) {
        if (part) part->setAlpha(0);
    }
}

// Without an object or a scheduler the end value is set at once and done runs before this returns.
// Callers therefore set their flags before they call it.
void MovieComponentViewer::fade(const std::shared_ptr<DisplayObject>& object, double to, double seconds, std::function<void()> done) {
    Scheduler* s = scheduler();
    if (!object || s == nullptr) {
        if (object) object->setAlpha(to);
        if (done) done();
        return;
    }
    // An earlier tween on the same object would go on driving alpha against the new one.
    s->removeTweens(object);
    Tween& t = s->tween(object, seconds);
    t.animate("alpha", to);
    if (done) t.onComplete([done] { done(); });
    registerTween(t.id());
}

void MovieComponentViewer::update(TexturePtr texture, std::shared_ptr<LibraryAssetManager> lib, const std::string& movieIdent,
                                  bool skippable, bool needMoveCamera) {
    _lib = std::move(lib);
    _movieIdent = movieIdent;
    _skippable = skippable;
    _portrait = needMoveCamera;
    _tapPending = _lock = _closing = false;
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    const double w = stage != nullptr ? stage->stageWidth() : REFERENCE_SIZE;
    const double h = stage != nullptr ? stage->stageHeight() : REFERENCE_SIZE;
    _cover = std::make_shared<Image>(std::move(texture));
    // Named, so a script can wait for the screen to clear.
    _cover->setName("cover");
    _cover->setSize(w, h);
    _cover->setPosition(0, 0);
    _cover->setAlpha(0);
    addChild(_cover);
    if (!_lib) {
        // Nothing to play: the screen still goes black before the window closes.
        _lock = true;
        _closing = true;
        fade(_cover, 1, COVER_TIME, [this] { dispatchEventWith(COMPLETE); });
        return;
    }
    fade(_cover, 1, COVER_TIME, [this] {
        startMovie();
        for (const auto& part : {_background, _topBlack, _bottomBlack}) {
            if (part) part->setAlpha(1);
        }
        // When startMovie() could not make the clip it has already begun closing. A fade to 0 here
        // would displace that fade to black, and with it the COMPLETE it sends.
        if (!_closing) fade(_cover, 0, COVER_TIME);
    });
    // The id check keeps a second update() without a hide() between from adding another stage
    // listener, which would count each tap twice.
    if (_touchListener == 0 && _services != nullptr && _services->stage != nullptr) {
        _touchListener = _services->stage->addEventListener(TouchEvent::TOUCH, [this](const Event& e) {
            const TouchEvent* touch = TouchEvent::from(e);
            if (touch == nullptr) return;
            for (const Touch& t : touch->touches()) {
                if (t.phase == TouchPhase::Ended) {
                    onTap();
                    // Several fingers lifted in one event make one tap, so they cannot both show
                    // the hint and confirm the skip.
                    return;
                }
            }
        });
    }
}

void MovieComponentViewer::startMovie() {
    Scheduler* s = scheduler();
    if (!_lib || s == nullptr) return;
    std::shared_ptr<Movie> clip;
    try {
        clip = _lib->createMovie(_movieIdent);
    } catch (const std::exception& error) {
        log(*this, "movie", _movieIdent, "not made:", error.what());
    }
    if (!clip) {
        closeThroughBlack();
        return;
    }
    _movie = std::make_shared<QuavlePlayer>(*s, std::move(clip), true);
    const Stage* stage = _services != nullptr ? _services->stage : nullptr;
    const double w = stage != nullptr ? stage->stageWidth() : REFERENCE_SIZE;
    const double h = stage != nullptr ? stage->stageHeight() : REFERENCE_SIZE;
    _panning = false;
    _panStep = 0;
    _movieOffset = 0;
    if (_portrait) {
        // The larger ratio covers the stage both ways. On a stage of 1300 by 2044 both ratios are
        // 2, the movie is 2044 wide, and 2044 - 1300 leaves 744 to pan. With 372 frames in
        // "Idle_0" the step is 2 a frame.
        const double scale = std::max(w / PORTRAIT_WIDTH, h / REFERENCE_SIZE);
        _movie->setScale(scale);
        _movieOffset = static_cast<std::int32_t>(REFERENCE_SIZE * scale - w);
        const std::int32_t length = _movie->getSequenceLength("Idle_0");
        // A length of 0 would divide by zero; the movie then stays at its left edge.
        if (length > 0 && _movieOffset > 0) {
            _panStep = static_cast<double>(_movieOffset) / length;
            _panning = true;
        }
        _movie->setPosition(0, 0);
    } else {
        _movie->setScale(w / REFERENCE_SIZE);
        _movie->setPosition(0, std::floor((h - REFERENCE_SIZE) / 2));
    }
    DisplayObjectContainer* holder = _layout ? static_cast<DisplayObjectContainer*>(_layout.get()) : this;
    // Over the backdrop, under the bars and the hints.
    std::int32_t at = 0;
    // The index is asked for only if the backdrop is a direct child of the holder; otherwise the
    // movie goes in at 0, under everything there.
    if (_background && _background->parent() == holder) at = holder->getChildIndex(_background.get()) + 1;
    holder->addChildAt(_movie, at);
    _endListener = _movie->addEventListener(QuavlePlayerEvent::PLAY_COMPLETE, [this](const Event&) { closeThroughBlack(); });
    _movie->play(false, false);
    if (_panning) {
        // shared_from_this() needs the viewer to be owned by a shared_ptr already.
        s->add(std::static_pointer_cast<IAnimatable>(std::dynamic_pointer_cast<MovieComponentViewer>(shared_from_this())));
    }
}

// The elapsed time is ignored: the pan moves by calls, not by seconds. The step that would reach
// the end is not taken, so with an offset of 744 and a step of 2 the movie rests at -742.
void MovieComponentViewer::advanceTime(double) {
    if (!_panning || !_movie) return;
    const double next = _movie->x() - _panStep;
    if (next <= -_movieOffset) {
        _panning = false;
        if (Scheduler* s = scheduler()) s->remove(static_cast<IAnimatable*>(this));
        return;
    }
    _movie->setX(next);
}

// The flag goes up with the tap and comes down only when the fade-out is over. It is captured by
// reference beyond this call, so it must be a member, as _lock and _tapPending are.
void MovieComponentViewer::showHint(const std::shared_ptr<TextField>& hint, bool& flag) {
    flag = true;
    Scheduler* s = scheduler();
    // An end still pending from an earlier hint would cut the new one short.
    if (s != nullptr) s->cancel(_hintEnd);
    fade(hint, 1, HINT_TIME);
    _hintEnd = doDelay(
        [this, hint, &flag] {
            fade(hint, 0, HINT_TIME, [&flag] { flag = false; });
        },
        HINT_STAND);
}

void MovieComponentViewer::onTap() {
    if (_lock || _closing) return;
    if (!_skippable) {
        // Passing _lock makes this hint block further taps while it stands; the skip hint uses
        // _tapPending, which leaves the second tap free to get through.
        showHint(_unskippableTF, _lock);
        return;
    }
    if (!_tapPending) {
        showHint(_skippableTf, _tapPending);
        return;
    }
    _lock = true;
    closeThroughBlack();
}

// The movie's end and a skip can both arrive here; _closing lets only the first one through, so
// one closing fade runs.
void MovieComponentViewer::closeThroughBlack() {
    if (_closing) return;
    _closing = true;
    _lock = true;
    if (!_cover) {
        dispatchEventWith(COMPLETE);
        return;
    }
    // Added again, the cover becomes the last child and lies over the movie, the bars and the
    // hints.
    _cover->removeFromParent();
    addChild(_cover);
    fade(_cover, 1, COVER_TIME, [this] { dispatchEventWith(COMPLETE); });
}

// The end listener can only be taken off while _movie is still set, so hide() calls this before it
// drops the player. The ids go back to 0, which makes a repeated call harmless.
void MovieComponentViewer::stopListening() {
    if (_touchListener != 0 && _services != nullptr && _services->stage != nullptr) {
        _services->stage->removeEventListener(TouchEvent::TOUCH, _touchListener);
    }
    _touchListener = 0;
    if (_movie && _endListener != 0) _movie->removeEventListener(QuavlePlayerEvent::PLAY_COMPLETE, _endListener);
    _endListener = 0;
    _panning = false;
    if (Scheduler* s = scheduler()) s->remove(static_cast<IAnimatable*>(this));
}

void MovieComponentViewer::hide() {
    if (_lib) _lib->dispose();
    _lib = nullptr;
    _tapPending = _lock = _closing = false;
    // The delayed call holds this viewer and a hint, and would otherwise start a fade after the
    // window has gone.
    if (Scheduler* s = scheduler()) s->cancel(_hintEnd);
    _hintEnd = 0;
    stopListening();
    if (_movie) {
        _movie->stop();
        _movie->removeFromParent();
        _movie->dispose();
        _movie = nullptr;
    }
    if (_cover) {
        _cover->removeFromParent();
        _cover = nullptr;
    }
    BaseComponentViewer::hide();
}

} // namespace wsp
