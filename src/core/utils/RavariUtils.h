#pragma once

#include <memory>
#include <string>

namespace wsp {

class DisplayObject;
class Library;
class QuavlePlayer;
class Scheduler;
class Tween;

// The animation player factory of the utilities, and the end of a tween that takes its target
// off the display tree. Its players are made with dontResetWhenRemovedFromStage set, so they
// never go back to a pool by themselves: their holders dispose of them. (The player lives in
// this layer too, so it is named directly rather than looked up at run time.)
class RavariUtils {
public:
    // The completion argument of tweens whose end removes their target: with it the removed
    // object is disposed too.
    static constexpr bool onCompleteArgsTrue = true;

    // The tween's completion removes its target from its parent and disposes it; a target gone
    // by then is left alone. Returns the tween for chaining.
    static Tween& removeOnComplete(Tween& tween, const std::shared_ptr<DisplayObject>& target);

    static std::shared_ptr<QuavlePlayer> createQuavleAnimation(const std::string& animationName, Library& library,
                                                               Scheduler& scheduler);
};

} // namespace wsp
