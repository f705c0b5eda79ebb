#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/animation/Movie.h"
#include "platform/anim/IAnimatable.h"
#include "platform/display/Sprite.h"

namespace wsp {

class IQuavlePlayerPool;
class Scheduler;

// The display object through which the game shows an animation: it owns one movie and plays the
// whole timeline or one labelled sequence of it, once or looped, optionally removing itself at
// the end, and announces every stop with "playComplete".
//
// Libraries run at 30 frames per second on the 60 Hz scheduler, so the player advances its movie
// on every second tick (the first tick after construction advances). Endings are decided on the
// labels the movie emits: the label that ends a sequence sends the movie back (to the sequence's
// start when looped, one frame back otherwise) from inside the frame update, so the frame that
// carries it is never drawn.
//
// Made without dontResetWhenRemovedFromStage, a player that leaves the stage stops and hands
// itself to its pool under its name (reset there), or resets itself when it has no pool.
// stop() clears the playing state before it announces "playComplete", so a listener may start
// the player again from there.
class QuavlePlayer : public Sprite, public IAnimatable {
public:
    QuavlePlayer(Scheduler& scheduler, std::shared_ptr<Movie> movie, bool dontResetWhenRemovedFromStage = false,
                 IQuavlePlayerPool* pool = nullptr);
    ~QuavlePlayer() override;

    const std::shared_ptr<Movie>& movie() const { return _movie; }
    bool isPlaying() const { return _isPlaying; }
    const std::optional<std::string>& sequence() const { return _sequence; }

    void play(bool loop, bool removeOnEnd = false);
    void playAnimation(const std::string& label, bool loop, bool destroyOnEnd = false);
    void stop();
    void gotoAndStop(std::int32_t frame);
    void gotoAndStop(const std::string& label);
    void reset(const std::string& key);
    void dispose() override;
    void advanceTime(double time) override;

    bool hasAnimation(const std::string& label) const { return _movie->hasLabel(label); }
    std::vector<std::string>& getKeyFrameLabels() { return _movie->keyFramesList(); }
    // Seconds at the library's 30 frames per second.
    double getSequenceDuration(const std::string& label) const;
    // Scheduler ticks: max(0, 2 n - 2) for a sequence of n frames.
    std::int32_t getSequenceLength(const std::string& label) const;

    DisplayObject* setLayerEnabled(const std::string& name, bool enabled) { return _movie->setLayerEnabled(name, enabled); }
    void addChildToPlaceHolder(const std::string& name, DisplayObjectPtr child) {
        _movie->addChildToPlaceHolder(name, std::move(child));
    }
    DisplayObject* getPlaceholder(const std::string& name) const { return _movie->getPlaceholder(name); }
    std::optional<Point> getChildPositionByName(const std::string& name) const { return _movie->getChildPositionByName(name); }
    void setFixedBounds(std::optional<Rectangle> bounds) { _movie->setFixedBounds(bounds); }
    std::uint32_t color() const { return _movie->color(); }
    void setColor(std::uint32_t rgb) { _movie->setColor(rgb); }

private:
    void onLabel(const std::string& label);
    void end();
    void onRemovedFromStage();

    Scheduler& _scheduler;
    std::shared_ptr<Movie> _movie;
    IQuavlePlayerPool* _pool;
    std::optional<std::string> _sequence;
    bool _loop = false;
    bool _removeOnEnd = false;
    bool _isPlaying = false;
    bool _skipTick = false;
};

} // namespace wsp
