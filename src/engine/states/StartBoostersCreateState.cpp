/*
 * Turns the chosen start boosters into chips on randomly drawn cells, one after another on the
 * shared animation clock. run() first groups the allowed cells by booster type, then draws from
 * each group until the cells or the count run out, and finally sends the completion event and
 * moves on.
 */
#include "engine/states/StartBoostersCreateState.h"

#include "board/BitwiseMasksThread.h"
#include "engine/GameFieldThreadProtocol.h"
#include "engine/ThreadedGameFieldController.h"
#include "engine/ThreadedGameFieldLogicController.h"

namespace wsp {

namespace {

using BM = BitwiseMasksThread;
using P = GameFieldThreadProtocol;

} // namespace

void StartBoostersCreateState::run(int32_t)
{
    ThreadedGameFieldLogicController* c = controller();
    if (!c) {
        return;
    }
    StatesResultData& r = c->statesResult();
    const GamePrototypeConfig& config = c->gamePrototypeConfig();
    m_cellsByType.clear();
    for (const auto& [cell, type] : c->startBoostersIndexes()) {
        m_cellsByType[type].push_back(cell);
    }
    r.animationDelay += 2 * config.START_SPLASH_DURATION;
    int32_t placed = 0;
    RandomSource& random = c->random();
    for (auto& [type, count] : c->startBoostersConfig()) {
        const auto group = m_cellsByType.find(type);
        // A type without allowed cells is passed over and places nothing.
        if (group == m_cellsByType.end()) {
            continue;
        }
        std::vector<int32_t>& cells = group->second;
        while (!cells.empty() && count > 0) {
            // The drawn cell leaves the group, so two boosters of one type cannot land on it.
            const int32_t cell = random.take(cells);
            --count;
            r.animationDelay += config.START_BOOSTERS_IN_DELAY;
            r.additionalAnimationDelay += config.START_BOOSTERS_IN_DELAY;
            c->host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, r.animationDelay, "match_7", 1, 1, true, true);
            const uint32_t orientation = random.random() >= 0.5 ? 1 : 0;
            // The booster keeps the colour of the chip it replaces; only its orientation is left
            // to chance.
            const uint32_t chip =
                BM::getChipFromComponents(BM::getChipColor(c->getChipByIndex(cell)), type, orientation, 0, 0, false, 0);
            c->createStartBooster(cell, chip, r.animationDelay);
            ++placed;
        }
    }
    if (placed > 0) {
        r.animationDelay += config.START_BOOSTERS_ANIMATION_DELAY;
        r.additionalAnimationDelay += config.START_BOOSTERS_ANIMATION_DELAY;
        r.animationDelay += config.START_BOOSTERS_IN_DELAY;
    } else {
        // Takes back one of the two splash durations added above, so a level without placed
        // boosters waits for just one.
        r.animationDelay -= config.START_SPLASH_DURATION;
    }
    c->host().write(P::COMMAND_SYSTEM, P::SYSTEM_FUNCTION_DISPATCH_EVENT, r.animationDelay, "startBoostersComplete");
    next();
}

} // namespace wsp
