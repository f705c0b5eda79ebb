#pragma once

#include <cstdint>
#include <memory>

namespace wsp {

class IGameScene;
class PurchaseTurnsStageBalance;

// What the level scene and its engine bridge call on the game screen ("component_game"). The
// caller takes the component's controller from the component manager and asks it for this
// interface, so neither side links the other's classes.
class IGameScreenController {
public:
    virtual ~IGameScreenController() = default;

    // The running scene; none before it is made and after the screen hid.
    virtual std::shared_ptr<IGameScene> gameScene() const = 0;
    // 3 s after the engine reported the board ready: the level's HUD is shown.
    virtual void gameReady() = 0;
    // The engine ended the level; the end reason is already in the current game record.
    virtual void tryEndGame() = 0;
    // The bonus phase's explosions are counted and stored.
    virtual void onMagicTimeBeginned() = 0;
    // On "win": the closing of the bonus phase is timed from this duration.
    virtual void onMagicTimeProcess(double duration) = 0;
    // One cash flight of the bonus phase has arrived.
    virtual void incrementValueFake(int increment = 1) = 0;
    // The player quit through the exit alert: the level ends as "exit"; ignored once it is over
    // (and by a screen that cannot end a level, such as a stand-in).
    virtual void terminateGame() {}
    // On a replay: the running screen closes behind the loading overlay.
    virtual void closeGame() = 0;
    // Moves bought in the out-of-moves window: the scene gains them and the stage's bonus chips
    // (stage may be null); 0 moves ends the level as "refuseBuyMoves".
    virtual void handleTurnsPurchase(int32_t turnsPurchased, const PurchaseTurnsStageBalance* stage) = 0;
    // The hint button is shown exactly when a hint is left (after bought moves, among others).
    virtual void tryShowHintBtn() = 0;
};

} // namespace wsp
