#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/IAnimatable.h"
#include "platform/display/DisplayObject.h"

namespace wsp {

class QuavlePlayer;
class Scheduler;

// A childless view of one shared animation player: it keeps only its own place in the player's
// timeline and, when drawn, moves the shared movie to that frame and draws it in its own render
// state. Many board objects (cells, chips, effects) thus share one movie per animation name.
//
// The shared player stays stopped and outside the display tree on a view's account; moving its
// movie only draws the frame's layers (a stopped player hears no labels). Frames advance on every
// second tick. Bounds are a fixed 1 x 1 rectangle and a view is never hit, so layout and touch
// never walk the shared movie.
//
// Made through create() (the scheduler holds views weakly, so they live in shared pointers).
// Reading scale, rotation and alpha through a view answers the player's values, as the board
// code expects; drawing always uses the view's own.
class VirtualQuavlePlayer : public DisplayObject, public IAnimatable {
public:
    using ReturnList = std::vector<std::shared_ptr<VirtualQuavlePlayer>>;
    static constexpr const char* ALL_TIMELINE = "ALL_TIMELINE";
    static constexpr const char* PLAY_COMPLETE = "playComplete";

    static std::shared_ptr<VirtualQuavlePlayer> create(Scheduler& scheduler,
                                                       std::shared_ptr<QuavlePlayer> animation = nullptr,
                                                       ReturnList* returnToPool = nullptr);
    VirtualQuavlePlayer(Scheduler& scheduler, std::shared_ptr<QuavlePlayer> animation, ReturnList* returnToPool);
    ~VirtualQuavlePlayer() override;

    VirtualQuavlePlayer& setAnimation(std::shared_ptr<QuavlePlayer> animation);
    const std::shared_ptr<QuavlePlayer>& animation() const { return _animation; }
    virtual void reset(bool completeTweens);
    void play(bool loop, bool removeOnEnd = false);
    virtual void playAnimation(const std::string& name, bool loop, bool justCreated = false, bool removeOnEnd = false);
    void stop();

    // What plays: a sequence name, ALL_TIMELINE, or empty when stopped.
    const std::string& playingAnimation() const { return _playAnimation; }
    bool isPlaying() const { return _isPlaying; }
    bool loops() const { return _loop; }
    std::int32_t currentAnimationFrame() const { return _currentAnimationFrame; }
    bool halfStep() const { return _playAnimationSplit; }

    void advanceTime(double time) override;
    void render(Painter& painter) override;
    void dispose() override;
    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point) override { return nullptr; }

    // Answers of the view's own kind (hide the display object's).
    double width() const { return 1; }
    double height() const { return 1; }
    bool visible() const { return true; }
    bool touchable() const { return false; }
    double scaleX() const;
    double scaleY() const;
    double scale() const { return scaleX(); }
    double rotation() const;
    double alpha() const;

    // Rename-safe key for the scheduler's delayed calls of this view.
    const void* callKey() const { return static_cast<const VirtualQuavlePlayer*>(this); }

protected:
    Scheduler& scheduler() const { return _scheduler; }
    void joinScheduler();
    void leaveScheduler();
    // Draws the shared player at the view's frame in the painter's current state.
    void renderAnimation(Painter& painter);
    // Draws another display object (a shared image) in the current state with its own transform.
    static void renderShared(Painter& painter, DisplayObject& object);

private:
    void clearPlayState();

    Scheduler& _scheduler;
    std::shared_ptr<QuavlePlayer> _animation;
    std::string _playAnimation;
    bool _isPlaying = false;
    bool _loop = false;
    std::int32_t _currentAnimationFrame = 0;
    bool _playAnimationSplit = false;
    bool _removeOnEnd = false;
    ReturnList* _returnToPool = nullptr;
    bool _inScheduler = false;
    // The playing sequence, read once at its start: its first frame and its length in frames.
    std::int32_t _sequenceStart = 0;
    std::int32_t _sequenceLength = 0;
};

} // namespace wsp
