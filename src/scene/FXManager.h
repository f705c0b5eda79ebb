#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/CommandArgument.h"
#include "platform/geom/Point.h"

namespace wsp {

class ChipView;
class DisplayObject;
class DisplayObjectContainer;
class GamePrototypeConfig;
class LinearAnimator;
class Pools;
class QuavlePlayer;
class Scheduler;
class Stage;
class TrailParticleEffect;
class VirtualQuavlePlayer;
struct GameSceneLayers;

// The short-lived effects of the board: bursts, flights between cells, chips that fly away, goal
// items flying to their counters, magic-time shots, cash flights, hint borders and trails. It is
// addressed by the command log's FX ids (getFunction) and by a few direct calls; it keeps no game
// state and never reports back.
//
// One per level scene, not class-wide. Effects are drawn by views that share one animation player
// per movie name; init tops the idle pool up to 100 views and every view goes back to the pool
// when its effect ends, so a long level does not keep making views. Stage points (magicFromPoint,
// cashPoint) are converted into the effects layer by subtracting the layer's position.
class FXManager {
public:
    using Arguments = std::span<const CommandArgument>;
    using Function = std::function<void(Arguments)>;
    // Flies an object to a target in a time, in place of the collect tween; removes it on arrival.
    using Animator = std::function<void(std::shared_ptr<DisplayObject>, std::int32_t, std::int32_t, double)>;

    static constexpr std::size_t POOL_SIZE = 100;
    // Diamonds in flight at once when magic time turns every move left into cash.
    static constexpr std::size_t CASH_FLIGHTS = 40;
    // Straight flights (owls' chips) made ready at once; a busier level adds to them.
    static constexpr std::size_t FLIGHTS = 16;
    // Goal chips' marks in the air at once in a goal level's big match.
    static constexpr std::size_t GOAL_MARKS = 8;

    FXManager(Pools& pools, GamePrototypeConfig& config, GameSceneLayers& layers, Stage* stage,
              TrailParticleEffect* trails);
    ~FXManager();
    FXManager(const FXManager&) = delete;
    FXManager& operator=(const FXManager&) = delete;

    void init(std::shared_ptr<DisplayObjectContainer> container);
    // Ids 0 to 18; any other raises "FXManager::getFunction() functionId <id> not founded!".
    Function getFunction(std::uint32_t functionId);
    // The straight flight with a circling wobble, as the optional animator of a collect.
    Animator linearAnimator();

    void showEffect(const std::string& movieName, const std::string& animationName, std::int32_t index, double delay);
    void showDirectionFlyEffect(const std::string& movieName, const std::string& animationName, std::int32_t index,
                                std::int32_t direction, double time, double delay);
    void showIndexToIndexFlyAnimation(const std::string& movieName, const std::string& animationName,
                                      std::int32_t fromIndex, std::int32_t toIndex, double time, double delay);
    void showChipEffect(std::int32_t fromIndex, std::int32_t toIndex, std::uint32_t data, double delay);
    void showChipBeeEffect(std::int32_t fromIndex, std::int32_t toIndex, std::uint32_t data, double delay);
    void showCollectEffect(std::int32_t index, const std::string& movieName, double targetX, double targetY,
                           double time, double delay, const std::string& animationName = "collect",
                           Animator animator = {});
    void showRuneCollectEffect(std::int32_t index, const std::string& rune, double targetX, double targetY,
                               double delay);
    void showFakeChipEffect(std::int32_t index, std::uint32_t data, const std::string& animationName, double time,
                            double delay);
    void showMagicEffect(std::int32_t index, double time);
    void showLinearBombEffect(std::int32_t index, std::int32_t orientation, double delay);
    void showBGEffect(const std::string& movieName, const std::string& animationName, std::int32_t index,
                      double delay);
    void showFigureHint(const std::vector<std::int32_t>& indexes, std::int32_t startIndex = 0);
    void clearBGEffect();
    void showGoalsHint(const std::vector<std::int32_t>& indexes);
    void showParticleEffect(const std::string& effectName, std::int32_t index, std::int32_t direction, double delay);
    void showTrailParticleEffect(double fromX, double fromY, double toX, double toY, double duration, double delay);
    void showCashFlight(std::int32_t index, double time);
    void showIndexToIndexAnimation(const std::string& movieName, const std::string& animationName,
                                   std::int32_t fromIndex, std::int32_t toIndex, double time, double delay);
    void showStartBoosterAnimation(std::int32_t index);
    void showAttachedTrailParticleEffect(std::shared_ptr<DisplayObject> target, double duration, double delay);
    void showRunBoosterEffect(std::int32_t index, const std::string& animationName, const std::string& label,
                              double delay);

    // The border piece of one cell of a figure ("1" to "15"), or empty for a cell surrounded by it.
    static std::string borderPiece(const std::vector<std::int32_t>& indexes, std::int32_t startIndex,
                                   std::int32_t cell, std::int32_t width);

    std::size_t idleViews() const { return FX_POOL.size(); }
    const std::shared_ptr<DisplayObjectContainer>& container() const { return _container; }

private:
    bool onBoard(std::int32_t index) const;
    Point center(std::int32_t index) const;
    Point corner(std::int32_t index) const;
    DisplayObjectContainer* layer() const;
    template <class F>
    void later(double delay, F&& draw);
    std::shared_ptr<VirtualQuavlePlayer> take(const std::string& movieName);
    // A pooled chip view showing `data`, placed on the cell in the effects layer.
    std::shared_ptr<ChipView> chipAt(std::int32_t index, std::uint32_t data);
    std::shared_ptr<VirtualQuavlePlayer> takeView(std::shared_ptr<QuavlePlayer> animation);
    void playOnce(VirtualQuavlePlayer& view, const std::string& animationName, bool removeOnEnd);
    void burst(DisplayObjectContainer* into, const std::string& movieName, const std::string& animationName,
               std::int32_t index, double rotation);
    void flyAndDispose(const std::shared_ptr<DisplayObject>& object, double x, double y, double time,
                       const char* transition = "linear");

    Pools& _pools;
    Scheduler& _scheduler;
    GamePrototypeConfig& _config;
    GameSceneLayers& _layers;
    Stage* _stage;
    TrailParticleEffect* _trails;
    std::shared_ptr<DisplayObjectContainer> _container;
    std::vector<std::shared_ptr<VirtualQuavlePlayer>> FX_POOL;
    std::vector<std::shared_ptr<LinearAnimator>> _flights;
    // The movie and animation names of delayed effects, each kept once: a delayed call then holds
    // two pointers instead of two strings, and stays inside the scheduler's inline room.
    const std::string* keptName(const std::string& text);
    std::deque<std::string> _names;
};

} // namespace wsp
