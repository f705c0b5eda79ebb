/*
 * Plays one scripted step for the platforms and passes on, whether or not anything moved. run
 * guards against repeats and advances the clock, MovingPlatformRules picks the order, and step
 * carries out a single platform's move.
 */
#include "engine/states/MovePlatformsState.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/MovingPlatformData.h"
#include "engine/MovingPlatformRules.h"
#include "engine/MovingPlatformsController.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

void MovePlatformsState::run(int32_t currentMove)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    // _lastMove starts at 0, so a first call with turn number 0 moves nothing.
    if (!r.boosterMode && currentMove != _lastMove) {
        auto& platforms = c->movingPlatformController().movingPlatforms();
        _platformsCount = platforms.size();
        // Added once before the steps, so all platforms of the turn move at the same clock.
        r.animationDelay += c->gamePrototypeConfig().HINT_ANIMATION_TIME;
        MovingPlatformRules::playTurn(
            _platformsCount, _processed, m_chain, [&](std::size_t k) { return platforms[k].gamefieldIndex; },
            [&](std::size_t k) { step(platforms[k]); });
        _lastMove = currentMove;
    }
    next();
}

void MovePlatformsState::step(MovingPlatformData& platform)
{
    using P = GameFieldThreadProtocol;
    ThreadedGameFieldLogicController* c = controller();
    const double delay = c->statesResult().animationDelay;
    const GamePrototypeConfig& config = c->gamePrototypeConfig();
    const int32_t from = platform.gamefieldIndex;
    const MovingPlatformRules::Step next =
        MovingPlatformRules::nextStep(platform, from, config.FIELD_WIDTH_CELLS, config.FIELD_AREA);
    if (!next.moves) {
        return; // "wait", "stop"
    }
    c->host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, delay, "move_waterlily", 1, 1, false);
    c->movePlatform(from, next.to, delay);
    // Updated only after the move is written. The lookup given to playTurn reads this field live,
    // so later lookups in the turn see the new cell.
    platform.gamefieldIndex = next.to;
}

void MovePlatformsState::destroy()
{
    _processed.clear();
    _platformsCount = 0;
    _lastMove = 0;
    m_chain.clear();
    AbstractState::destroy();
}

} // namespace wsp
