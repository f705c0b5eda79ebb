#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/progress/IVideoPlayer.h"
#include "core/progress/SimpleExternalProgressViewer.h"
#include "platform/anim/SchedulerId.h"
#include "platform/core/Value.h"
#include "platform/events/EventDispatcher.h"
#include "platform/text/BitmapFont.h"

namespace wsp {

class LaunchArt;

class Button;
class Scheduler;
class TextField;
class TouchEvent;

// The native loading screen: the launch image as background, the bar with a localised title and
// a percentage, a panel of rotating tips and, on the first run only, a play button that starts
// the intro movie, which two taps skip. It lies on the layer above the game and takes every touch
// while it is up, so nothing under it reacts; the map screen takes it down after its first load.
//
// The play label is drawn in one warm colour over its dark shadow copy: our text fields have no
// gradient fill. Tips come from the injected random source, frames from the stage's
// "enterFrame", and every tween and delayed call goes through the scheduler by id, so disposal
// stops them all.
class ImageExternalProgressViewer : public SimpleExternalProgressViewer {
public:
    static constexpr char START_MOVIE[] = "video/start_movie.mp4";
    static constexpr int TIP_FRAMES = 600;
    static constexpr int TIP_FADE_FRAMES = 100;

    struct Resources {
        TexturePtr background;
        TexturePtr tipPanel;
        TexturePtr barBackground;
        TexturePtr barFiller;
        // {"phrases": [{locale: text}, ...]}; null: no tips.
        Value tips;
        // key -> {locale: text}; null: no play button and no titles.
        Value texts;
        TexturePtr button;
        TexturePtr buttonPressed;
        // A saved state exists: every run but the first.
        bool movieWatched = false;
        // The application's start of resource loading.
        std::function<void()> movieComplete;
        // The sender of "loading" analytics steps.
        std::function<void(const std::string& mode)> loadingStep;
    };

    struct Services {
        Scheduler* scheduler = nullptr;
        BitmapFontPtr font;
        std::string locale = "en_US";
        // A uniform index below n.
        std::function<std::size_t(std::size_t n)> random;
        // Makes the intro movie's player; none: the movie cannot start and completes on the next frame.
        VideoPlayerFactory videoPlayer;
    };

    ImageExternalProgressViewer(Stage& stage, Resources resources, Services services);
    ~ImageExternalProgressViewer() override;

    void init();
    void resize() override;
    void dispose() override;
    void setProgress(double progress, const std::optional<std::string>& processName,
                     const std::string& additionalTitleText) override;
    void enableProgressView(bool enabled) override;

    // Start-up cannot go on: the message replaces the title, the bar and percentage go, and the
    // play button with them.
    void showError(const std::string& message);

    // One step of the tip rotation; the stage's "enterFrame" calls it.
    void tipStep();

    // What the screen shows, for tests and the debug overlay.
    const std::string& titleText() const;
    const std::string& percentText() const;
    const std::string& tipText() const;
    double tipAlpha() const;
    double skipHintAlpha() const;
    double backgroundAlpha() const;
    bool playButtonShown() const;
    bool movieRunning() const { return _video != nullptr; }
    bool moviePhaseEnded() const { return _moviePhaseEnded; }
    // The intro movie plays and a press now counts towards skipping it.
    bool movieTakesPresses() const { return _listenPresses && !_movieCompleted; }
    // The play button's tap, as its "triggered" runs it.
    void pressPlay();
    // A press anywhere on the screen, as a touch that begins runs it.
    void press();

private:
    std::string text(const std::string& key) const;
    void chooseTip();
    void onTouch(const TouchEvent& event);
    void movieCompleted();
    void endMoviePhase();
    void stopTweens();
    SchedulerId fade(const std::shared_ptr<DisplayObject>& target, double alpha, double seconds, double delay,
                     std::function<void()> done = {});
    SchedulerId later(double seconds, std::function<void()> fn);

    Resources _r;
    Services _s;
    std::shared_ptr<LaunchArt> _background;
    std::shared_ptr<Quad> _tipPanel;
    std::shared_ptr<Quad> _hitArea;
    std::shared_ptr<TextField> _title;
    std::shared_ptr<TextField> _percent;
    std::shared_ptr<TextField> _tip;
    std::shared_ptr<TextField> _skipHint;
    std::shared_ptr<Sprite> _buttonGroup;
    std::shared_ptr<Button> _playButton;
    std::unique_ptr<IVideoPlayer> _video;
    int _tipFrame = -1;
    bool _hintUp = false;
    bool _listenPresses = false;
    bool _movieCompleted = false;
    bool _moviePhaseEnded = false;
    bool _swallowInput = false;
    bool _disposed = false;
    std::vector<SchedulerId> _tweens;
    ListenerId _frameListener = 0;
    ListenerId _resizeListener = 0;
    ListenerId _touchListener = 0;
    ListenerId _playListener = 0;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
