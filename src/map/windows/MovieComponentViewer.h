#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/IAnimatable.h"
#include "platform/anim/SchedulerId.h"
#include "platform/texture/Texture.h"

namespace wsp {

class DisplayObject;
class Image;
class LibraryAssetManager;
class QuavlePlayer;
class Scheduler;
class TextField;

// The movie window's display ("component_animation_movie"): one full-screen movie between two
// fades through a black cover (0.5 s each way), played once. The movie is drawn on a square of
// 1022 pixels: landscape fits its width to the stage; portrait scales it to cover the stage and
// pans it from its left edge towards its right over the length of "Idle_0". The first tap on a
// skippable movie shows the skip hint for about 5.5 s, a second one in that time ends it through
// black; a movie that cannot be skipped says so and ignores taps while the hint stands. Taps
// count from update() on, before the movie has started. "complete" goes out when the screen is
// black after the end or the skip. Without a library (a missing bundle or movie) it only fades
// to black and completes. The hide disposes the library.
class MovieComponentViewer : public BaseComponentViewer, public IAnimatable {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr double REFERENCE_SIZE = 1022;
    static constexpr double PORTRAIT_WIDTH = 650;
    static constexpr double COVER_TIME = 0.5;
    static constexpr double HINT_TIME = 0.5;
    static constexpr double HINT_STAND = 5;

    explicit MovieComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~MovieComponentViewer() override;

    void show() override;
    void hide() override;
    void update(TexturePtr texture, std::shared_ptr<LibraryAssetManager> lib, const std::string& movieIdent, bool skippable,
                bool needMoveCamera);
    // The pan, one step a frame.
    void advanceTime(double dt) override;

    const std::shared_ptr<QuavlePlayer>& movie() const { return _movie; }
    const std::shared_ptr<Image>& cover() const { return _cover; }
    const std::shared_ptr<TextField>& skippableHint() const { return _skippableTf; }
    const std::shared_ptr<TextField>& unskippableHint() const { return _unskippableTF; }
    std::int32_t movieOffset() const { return _movieOffset; }
    double panStep() const { return _panStep; }
    bool locked() const { return _lock; }
    bool tapPending() const { return _tapPending; }
    std::string_view logName() const override { return "MovieComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    Scheduler* scheduler() const;
    void startMovie();
    void onTap();
    void showHint(const std::shared_ptr<TextField>& hint, bool& flag);
    void closeThroughBlack();
    void fade(const std::shared_ptr<DisplayObject>& object, double to, double seconds, std::function<void()> done = {});
    void stopListening();

    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<DisplayObject> _topBlack;
    std::shared_ptr<DisplayObject> _bottomBlack;
    std::shared_ptr<TextField> _skippableTf;
    std::shared_ptr<TextField> _unskippableTF;

    std::string _movieIdent;
    bool _skippable = false;
    std::shared_ptr<LibraryAssetManager> _lib;
    bool _portrait = false;
    std::shared_ptr<Image> _cover;
    std::shared_ptr<QuavlePlayer> _movie;
    double _panStep = 0;
    bool _panning = false;
    std::int32_t _movieOffset = 0;
    bool _tapPending = false;
    bool _lock = false;
    bool _closing = false;
    // The hint's end, five seconds after the tap that showed it.
    SchedulerId _hintEnd = 0;
    ListenerId _touchListener = 0;
    ListenerId _endListener = 0;
};

} // namespace wsp
