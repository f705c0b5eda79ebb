/*
 * Drives the start-up screen from the play button through the intro movie to the progress bar with
 * its tips. The constructor builds the display objects and listens to the stage, then init()
 * either waits for the play button or goes straight to loading. A press on play fades the
 * background out and starts the movie; its end or a second tap leads to movieCompleted(), which
 * brings the background and the bar back. Both ways meet in endMoviePhase(), which tells the
 * application once to go on. Delayed work goes through fade() and later(), which record its ids
 * for stopTweens().
 */
#include "core/progress/ImageExternalProgressViewer.h"

#include <algorithm>
#include <cmath>

#include "core/progress/LaunchArt.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {

namespace {

constexpr double TITLE_SIZE = 20;
constexpr std::uint32_t TITLE_COLOR = 0x0B610B;
// Light on the bar's dark purple, so it reads at every stage of the fill.
constexpr std::uint32_t PERCENT_COLOR = 0xFFF4D6;
constexpr double PLAY_LABEL_SIZE = 48;
// White over a dark shadow: yellow on the green button was hard to read.
constexpr std::uint32_t PLAY_LABEL_COLOR = 0xFFFFFF;
constexpr std::uint32_t PLAY_SHADOW_COLOR = 0x1B3A10;
constexpr double SKIP_HINT_SIZE = 50;
// The text getters return references, so they need a string that outlives the call when the field
// does not exist.
const std::string EMPTY;

} // namespace

// The base is constructed before the members, so it reads the bar textures out of resources before
// _r takes the rest over by move.
ImageExternalProgressViewer::ImageExternalProgressViewer(Stage& stage, Resources resources, Services services)
    : SimpleExternalProgressViewer(stage, resources.barBackground, resources.barFiller), _r(std::move(resources)),
      _s(std::move(services)) {
    setName("native_loading_screen");
    _background = std::make_shared<LaunchArt>(_r.background);
    // Index 0 puts the art behind what the base has already added, the bar included.
    addChildAt(_background, 0);
    _tipPanel = imageOf(_r.tipPanel);
    _tipPanel->setVisible(false);
    addChild(_tipPanel);

    _title = std::make_shared<TextField>(200, 30, "", _s.font, TITLE_SIZE, TITLE_COLOR);
    _title->setHAlign(HAlign::Center);
    _title->setLeading(4);
    _title->setTouchable(false);
    addChild(_title);
    _percent = std::make_shared<TextField>(100, 30, "", _s.font, TITLE_SIZE, PERCENT_COLOR);
    _percent->setHAlign(HAlign::Center);
    _percent->setTouchable(false);
    addChild(_percent);
    if (!_r.tips.isNull()) {
        _tip = std::make_shared<TextField>(100, 30, "", _s.font, 12, 0xFFFFFF);
        _tip->setHAlign(HAlign::Center);
        _tip->setVAlign(VAlign::Center);
        _tip->setWordWrap(true);
        _tip->setAlpha(0);
        _tip->setVisible(false);
        _tip->setTouchable(false);
        addChild(_tip);
    }

    // Every touch that reaches the screen lands here, so nothing under it reacts.
    _hitArea = std::make_shared<Quad>(1, 1, 0x000000);
    _hitArea->setAlpha(0);
    addChild(_hitArea);
    _touchListener = _hitArea->addEventListener(TouchEvent::TOUCH, [this](const Event& event) {
        if (const TouchEvent* touch = TouchEvent::from(event)) onTouch(*touch);
    });

    // Added after the hit area, so the button lies above it and gets its own taps.
    if (!_r.texts.isNull()) {
        _buttonGroup = std::make_shared<Sprite>();
        _playButton = std::make_shared<Button>();
        _playButton->setName("play");
        _playButton->addChild(imageOf(_r.button));
        const double bw = _playButton->width();
        const double bh = _playButton->height();
        auto label = [&](std::uint32_t color, double dx, double dy) {
            auto field = std::make_shared<TextField>(bw, bh, text("play_button"), _s.font, PLAY_LABEL_SIZE, color);
            field->setHAlign(HAlign::Center);
            field->setVAlign(VAlign::Center);
            field->setTouchable(false);
            // Both copies sit 7 up from the centre; the shadow is then shifted 2 left and 2 down,
            // which puts it at (-2, -5) and the label at (0, -7).
            field->setPosition(dx, dy - 7);
            _playButton->addChild(field);
        };
        // The shadow goes in first, so the label is drawn over it.
        label(PLAY_SHADOW_COLOR, -2, 2);
        label(PLAY_LABEL_COLOR, 0, 0);
        _buttonGroup->addChild(_playButton);
        _buttonGroup->setVisible(false);
        addChild(_buttonGroup);
        _playListener = _playButton->addEventListener(Button::TRIGGERED, [this](const Event&) { pressPlay(); });

        _skipHint = std::make_shared<TextField>(0, 0, text("start_video_skippable"), _s.font, SKIP_HINT_SIZE, 0xFFFFFF);
        // The field takes the size of its text, which resize() measures to scale the hint.
        _skipHint->setAutoSize(TextAutoSize::Both);
        _skipHint->setAlpha(0);
        _skipHint->setTouchable(false);
        addChild(_skipHint);
    }

    resize();
    enableProgressView(false);
    // The stage holds these callbacks, so they check a token instead of trusting `this`. _alive is
    // the last member declared and so the first destroyed, and from then on the weak pointer is
    // expired.
    std::weak_ptr<int> alive = _alive;
    _frameListener = _stage.addEventListener("enterFrame", [this, alive](const Event&) {
        if (!alive.expired()) tipStep();
    });
    _resizeListener = _stage.addEventListener(Stage::RESIZE, [this, alive](const Event&) {
        if (!alive.expired()) resize();
    });
}

// Covers a viewer that is destroyed without dispose(): the stage must not keep listeners that
// point here. After dispose() the ids are already gone, and stopTweens() finds an empty list.
ImageExternalProgressViewer::~ImageExternalProgressViewer() {
    if (!_disposed) {
        _stage.removeEventListener("enterFrame", _frameListener);
        _stage.removeEventListener(Stage::RESIZE, _resizeListener);
    }
    stopTweens();
}

std::string ImageExternalProgressViewer::text(const std::string& key) const {
    return _r.texts[key][_s.locale].asString();
}

// On the first run the bar stays hidden and the movie phase remains open until the movie is over.
// On later runs the bar shows at once and movieComplete is called from within this call, so the
// callbacks must be ready before init().
void ImageExternalProgressViewer::init() {
    if (!_r.movieWatched) {
        if (_r.loadingStep) _r.loadingStep("playButton");
        if (_buttonGroup) _buttonGroup->setVisible(true);
        enableProgressView(false);
        // Without the texts there is no button to press: go on as after the movie.
        if (!_buttonGroup) endMoviePhase();
    } else {
        enableProgressView(true);
        endMoviePhase();
    }
}

void ImageExternalProgressViewer::pressPlay() {
    // Only the first press on a visible button counts: the listener id becomes 0 below, which
    // turns away a second tap during the fade.
    if (!_buttonGroup || !_buttonGroup->visible() || _playListener == 0) return;
    _playButton->removeEventListener(Button::TRIGGERED, _playListener);
    _playListener = 0;
    if (_r.loadingStep) _r.loadingStep("startVideo");
    std::weak_ptr<int> alive = _alive;
    auto complete = [this, alive] {
        if (!alive.expired()) movieCompleted();
    };
    // The player is made now but starts only after the background has faded, 0.5 s later.
    // movieRunning() already answers true in between, while presses are not yet counted.
    if (_s.videoPlayer) _video = _s.videoPlayer(START_MOVIE, complete);
    fade(_background, 0, 0.5, 0, [this, complete] {
        _listenPresses = true;
        if (_video) {
            _video->play();
        } else {
            // No player: the movie cannot start and completes on the next frame.
            if (_s.scheduler) _s.scheduler->delayCallByFrames(1, complete);
        }
    });
    // Held weakly, so the pending tween's callback does not itself keep the button group alive.
    std::weak_ptr<Sprite> group = _buttonGroup;
    fade(_buttonGroup, 0, 0.3, 0, [group] {
        if (auto g = group.lock()) g->removeFromParent();
    });
}

void ImageExternalProgressViewer::onTouch(const TouchEvent& event) {
    // Only the start of a touch on the hit area counts as a press; its moves and its end are
    // ignored, so one tap is one press.
    if (event.getTouch(*_hitArea, TouchPhase::Began) == nullptr) return;
    event.stopImmediatePropagation();
    press();
}

// The first press only shows the hint, and a second one while the hint is up skips the movie. A
// press at 0 s and another at 3 s skip it; with the second at 6 s the hint has gone, so that press
// just shows it again.
void ImageExternalProgressViewer::press() {
    if (!_listenPresses || _movieCompleted || !_skipHint) return;
    if (!_hintUp) {
        _hintUp = true;
        // The fade-out is timed from the press: the hint is gone 5.5 s after it began.
        fade(_skipHint, 1, 0.5, 0);
        fade(_skipHint, 0, 0.5, 5, [this] { _hintUp = false; });
        return;
    }
    _listenPresses = false;
    // Must come before the fade and movieCompleted() below: it cancels the hint's pending
    // fade-out, and called later it would also cancel the steps that end the movie phase.
    stopTweens();
    if (_r.loadingStep) _r.loadingStep("skipVideo");
    fade(_skipHint, 0, 0.3, 0);
    movieCompleted();
}

// Reached from the player's completion handler and from a skip; whichever comes first wins. A
// completion that arrives after a skip returns at the first line.
void ImageExternalProgressViewer::movieCompleted() {
    if (_movieCompleted) return;
    _movieCompleted = true;
    _listenPresses = false;
    // The delay keeps the player from being destroyed inside its own completion handler when the
    // scheduler runs this step.
    later(0.3, [this] {
        if (_video) _video->dispose();
        _video.reset();
    });
    // Counted from the end of the movie: the player goes at 0.3 s, the background fades in from
    // 0.7 to 1.2 s, and the bar appears at 1.1 s, when the art is almost opaque.
    fade(_background, 1, 0.5, 0.7);
    later(1.1, [this] {
        _tipPanel->setVisible(true);
        if (_tip) _tip->setVisible(true);
        enableProgressView(true);
        if (_r.loadingStep) _r.loadingStep("completeVideo");
        endMoviePhase();
    });
}

void ImageExternalProgressViewer::showError(const std::string& message) {
    // This hides the title along with the bar, so the title has to be made visible again at the
    // end.
    enableProgressView(false);
    if (_buttonGroup) _buttonGroup->setVisible(false);
    _title->setText(message);
    _title->setWordWrap(true);
    _title->setAutoScale(true);
    const double w = _stage.stageWidth();
    // Centred at 80% of the width: on a stage 1000 wide the field is 800 wide and starts at 100.
    _title->setSize(w * 0.8, 60);
    _title->setPosition(w * 0.1, _stage.stageHeight() / 2 - 30);
    _title->setVisible(true);
}

void ImageExternalProgressViewer::endMoviePhase() {
    // The flag is set before the callback runs, so the application's loading is started once even
    // if the callback leads back here.
    if (_moviePhaseEnded) return;
    _moviePhaseEnded = true;
    _swallowInput = true;
    if (_r.movieComplete) _r.movieComplete();
}

// A tip lasts 600 frames. Alpha climbs from 0 to 0.99 over frames 0 to 99, holds, and falls from
// 0.99 at frame 501 to 0.01 at frame 599; at 600 the next tip is chosen and the count restarts at
// 0, where the text is invisible. The starting value of -1 makes the first call choose a tip.
void ImageExternalProgressViewer::tipStep() {
    if (!_tip) return;
    const Value& phrases = _r.tips["phrases"];
    if (phrases.size() == 0) return;
    if (_tipFrame < 0) chooseTip();
    ++_tipFrame;
    if (_tipFrame >= TIP_FRAMES) {
        chooseTip();
        _tipFrame = 0;
    }
    if (_tipFrame < TIP_FADE_FRAMES) {
        _tip->setAlpha(_tipFrame / 100.0);
    } else if (_tipFrame > TIP_FRAMES - TIP_FADE_FRAMES) {
        _tip->setAlpha((TIP_FRAMES - _tipFrame) / 100.0);
    }
}

// Needs at least one phrase, which tipStep() checks: with none, count - 1 would wrap to a huge
// index. The index is capped at the last phrase, and without a random source the first is used.
// The same tip can come up twice running.
void ImageExternalProgressViewer::chooseTip() {
    const Value& phrases = _r.tips["phrases"];
    const std::size_t count = phrases.size();
    const std::size_t index = _s.random ? std::min(_s.random(count), count - 1) : 0;
    _tip->setText(phrases[index][_s.locale].asString());
}

void ImageExternalProgressViewer::setProgress(double progress, const std::optional<std::string>& processName,
                                              const std::string& additionalTitleText) {
    SimpleExternalProgressViewer::setProgress(progress, processName, additionalTitleText);
    // Without a name the bar still moves, but the texts keep their last values.
    if (!processName) return;
    const std::string& name = *processName;
    // Rounded down, so 0.999 reads 99% and 100% appears only when the progress reaches 1.
    const std::string percent = std::to_string(static_cast<long long>(std::floor(progress * 100))) + "%";
    // This process changes only the percentage and leaves the title of the previous one standing.
    // Names not listed here change neither text.
    if (name == "expansion_pack_update_progress") {
        _percent->setText(percent);
    } else if (name == "loading_expansion_unzip" || name == "loading_expansion_pack" || name == "loading_soft_update" ||
               name == "loading_assets" || name == "loading_map") {
        _title->setText(text(name) + additionalTitleText);
        _percent->setText(percent);
    }
}

void ImageExternalProgressViewer::enableProgressView(bool enabled) {
    SimpleExternalProgressViewer::enableProgressView(enabled);
    if (_percent) _percent->setVisible(enabled);
    if (_title) _title->setVisible(enabled);
    if (_tipPanel) _tipPanel->setVisible(enabled);
    if (_tip) _tip->setVisible(enabled);
}

void ImageExternalProgressViewer::resize() {
    // The base goes first, because the title, percentage and tip panel are placed from the bar's
    // position and size read below.
    SimpleExternalProgressViewer::resize();
    if (!_background) return;
    const double w = _stage.stageWidth();
    const double h = _stage.stageHeight();
    const double m = std::min(w, h);
    _hitArea->setSize(w, h);

    _background->fit(w, h);

    const double barTop = _barBackground->y();
    const double barWidth = _barBackground->width();
    const double barHeight = _barBackground->height();
    // Back to 1 first, so width() gives the natural width. On a 720 x 1280 stage the target is
    // 540, and a 600 wide panel gets scale 0.9; measured while still scaled, the next call would
    // give 540 / 540 = 1 and undo it. The button group and the hint are reset for the same reason.
    _tipPanel->setScale(1);
    if (_tipPanel->width() > 0) _tipPanel->setScale(std::floor(0.75 * m) / _tipPanel->width());
    _tipPanel->setPosition((w - _tipPanel->width()) / 2, barTop + barHeight);
    if (_tip) {
        _tip->setSize(std::max(0.0, _tipPanel->width() - 10), _tipPanel->height());
        _tip->setPosition(_tipPanel->x() + 5, _tipPanel->y());
        _tip->setFontSize(std::floor(0.03 * m));
    }
    _title->setSize(2 * barWidth, 30);
    _title->setPosition((w - 2 * barWidth) / 2, barTop - barHeight - 20);
    _percent->setSize(barWidth, barHeight);
    _percent->setPosition((w - barWidth) / 2, barTop);

    if (_buttonGroup) {
        _buttonGroup->setScale(1);
        // The button takes 255/720 of the stage's width and its lower edge sits a fifth of the
        // height above the bottom: at 720 x 1280 it is 255 wide and ends at 1024.
        if (_buttonGroup->width() > 0) _buttonGroup->setScale(w * 255 / 720 / _buttonGroup->width());
        _buttonGroup->setPosition((w - _buttonGroup->width()) / 2, h - h / 5 - _buttonGroup->height());
    }
    if (_skipHint) {
        _skipHint->setScale(1);
        const double tw = _skipHint->width();
        const double th = _skipHint->height();
        // The smaller factor wins, so the hint stays within 80% of the width and 8% of the height.
        // At 720 x 1280 a text of 1000 x 60 gets min(0.576, 1.707) = 0.576.
        if (tw > 0 && th > 0) _skipHint->setScale(std::min(0.8 * w / tw, 0.08 * h / th));
        _skipHint->setPosition((w - _skipHint->width()) / 2, 113);
    }
}

void ImageExternalProgressViewer::dispose() {
    if (_disposed) return;
    _disposed = true;
    _swallowInput = false;
    _listenPresses = false;
    // Cancelled before the player goes, so no pending step starts or disposes it afterwards.
    stopTweens();
    _stage.removeEventListener("enterFrame", _frameListener);
    _stage.removeEventListener(Stage::RESIZE, _resizeListener);
    if (_video) _video->dispose();
    _video.reset();
    SimpleExternalProgressViewer::dispose();
}

// Finished tweens stay in the list too, since only this method empties it; cancel() is therefore
// also called with ids that have already run.
void ImageExternalProgressViewer::stopTweens() {
    if (_s.scheduler != nullptr) {
        for (SchedulerId id : _tweens) _s.scheduler->cancel(id);
    }
    _tweens.clear();
}

// Without a scheduler the change is immediate: alpha is set and `done` runs before this returns 0.
// Callers must therefore be ready for `done` to run inside the call.
SchedulerId ImageExternalProgressViewer::fade(const std::shared_ptr<DisplayObject>& target, double alpha, double seconds,
                                              double delay, std::function<void()> done) {
    if (_s.scheduler == nullptr || !target) {
        if (target) target->setAlpha(alpha);
        if (done) done();
        return 0;
    }
    std::weak_ptr<int> alive = _alive;
    Tween& tween = _s.scheduler->tween(target, seconds).animate("alpha", alpha).setDelay(delay);
    if (done) {
        tween.onComplete([alive, done] {
            if (!alive.expired()) done();
        });
    }
    _tweens.push_back(tween.id());
    return tween.id();
}

SchedulerId ImageExternalProgressViewer::later(double seconds, std::function<void()> fn) {
    if (_s.scheduler == nullptr) {
        fn();
        return 0;
    }
    // The scheduler may outlive the viewer, so the call is dropped once the token has expired.
    std::weak_ptr<int> alive = _alive;
    const SchedulerId id = _s.scheduler->delayCall(seconds, [alive, fn] {
        if (!alive.expired()) fn();
    });
    _tweens.push_back(id);
    return id;
}

const std::string& ImageExternalProgressViewer::titleText() const { return _title ? _title->text() : EMPTY; }
const std::string& ImageExternalProgressViewer::percentText() const { return _percent ? _percent->text() : EMPTY; }
const std::string& ImageExternalProgressViewer::tipText() const { return _tip ? _tip->text() : EMPTY; }
double ImageExternalProgressViewer::tipAlpha() const { return _tip ? _tip->alpha() : 0; }
double ImageExternalProgressViewer::skipHintAlpha() const { return _skipHint ? _skipHint->alpha() : 0; }
double ImageExternalProgressViewer::backgroundAlpha() const { return _background ? _background->alpha() : 0; }
// The parent is checked because pressPlay() takes the group off the screen without clearing its
// visible flag. During the 0.3 s fade the button still counts as shown.
bool ImageExternalProgressViewer::playButtonShown() const {
    return _buttonGroup && _buttonGroup->visible() && _buttonGroup->parent() != nullptr;
}

} // namespace wsp
