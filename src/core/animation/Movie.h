#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/animation/Layer.h"
#include "core/animation/MovieMold.h"
#include "platform/anim/IAnimatable.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/signals/Signal.h"

namespace wsp {

class Library;

// One movie symbol on screen. A movie keeps no time: each advanceTime moves it exactly one frame
// (its owner decides how often), nested movies advance with it, and each label reached is
// emitted on labelPassed. A frame asked for from a label listener is deferred to the end of that
// label dispatch; the labels after it and those of the frame gone to are not emitted.
//
// Sequences: every frame with a non-empty label list starts a sequence named by its first label,
// running to the next such frame; the last frame always carries the end marker, a sequence of one
// frame. A movie that runs by itself shows 0, 1, ..., last, 1, 2, ...: wrapping puts it on frame 0
// without drawing it, so frame 0 and its labels are not seen again.
//
// Built through create(): the layers make their displays from the library then, and the library
// is not needed afterwards. A movie needs at least one frame; a description without any is refused.
class Movie : public Sprite, public IAnimatable {
public:
    enum class State { PLAYING, STOPPED, PLAYING_CHILDREN_ONLY };

    static std::shared_ptr<Movie> create(std::shared_ptr<const MovieMold> mold, double frameRate, Library& library);
    Movie(std::shared_ptr<const MovieMold> mold, double frameRate);

    std::int32_t frame() const { return _frame; }
    std::int32_t numFrames() const { return _numFrames; }
    double frameRate() const { return _frameRate; }
    State state() const { return _state; }
    bool isPlaying() const { return _state == State::PLAYING; }
    bool hasLabel(const std::string& label) const { return _frameByAnimation.contains(label); }
    std::int32_t getSequenceLength(const std::string& label) const;

    Movie& play() { return setState(State::PLAYING); }
    Movie& loop() { return setState(State::PLAYING); }
    Movie& stop() { return setState(State::STOPPED); }
    Movie& playChildrenOnly() { return setState(State::PLAYING_CHILDREN_ONLY); }
    // Stopping at a position is the player's business.
    Movie& stopAt(const std::string&) { return *this; }
    Movie& playTo(const std::string&) { return play(); }
    Movie& playOnce() { return play(); }

    void goTo(std::int32_t frame);
    void goTo(const std::string& label);
    void recursiveGoTo(std::int32_t frame);
    void recursiveGoTo(const std::string& label);
    void goToInternal(std::int32_t frame, bool recursive);
    void advanceTime(double time) override;

    DisplayObject* setLayerEnabled(const std::string& name, bool enabled);
    bool isLayerEnabled(const std::string& name) const;
    std::vector<std::string> getLayerNames() const;
    void getLayerNames(std::vector<std::string>& out) const;
    void addChildToPlaceHolder(const std::string& name, DisplayObjectPtr child);
    std::optional<Point> getChildPositionByName(const std::string& name) const;
    DisplayObject* getPlaceholder(const std::string& name) const;

    Rectangle getBounds(const DisplayObject* targetSpace) const override;
    // Refused during a frame update; keeps the layer list in step with the children.
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);

    std::uint32_t color() const { return _color; }
    // Tints the pictures the layers show now and later (white leaves them as they are).
    void setColor(std::uint32_t rgb);
    const std::optional<Rectangle>& fixedBounds() const { return _fixedBounds; }
    void setFixedBounds(std::optional<Rectangle> bounds) { _fixedBounds = bounds; }

    const MovieMold::Labels& allLabels() const { return _mold->labels; }
    const std::map<std::string, std::int32_t>& frameByAnimation() const { return _frameByAnimation; }
    const std::map<std::string, std::int32_t>& durationsByAnimation() const { return _durationsByAnimation; }
    const std::vector<std::string>& keyFramesList() const { return _keyFramesList; }
    std::vector<std::string>& keyFramesList() { return _keyFramesList; }
    const std::vector<std::unique_ptr<Layer>>& layers() const { return _layers; }

    Signal<std::string> labelPassed;

private:
    void build(Library& library);
    Movie& setState(State state) {
        _state = state;
        return *this;
    }
    void updateFrame(std::int32_t frame);

    std::shared_ptr<const MovieMold> _mold;
    double _frameRate;
    State _state = State::PLAYING;
    std::int32_t _frame = -1;
    std::int32_t _numFrames = 0;
    std::map<std::string, std::int32_t> _frameByAnimation;
    std::map<std::string, std::int32_t> _durationsByAnimation;
    std::vector<std::string> _keyFramesList;
    std::vector<std::unique_ptr<Layer>> _layers;
    std::uint32_t _color = 0xFFFFFF;
    std::optional<Rectangle> _fixedBounds;
    bool _isUpdatingFrame = false;
    std::int32_t _pendingFrame = -1;
};

} // namespace wsp
