#include "engine/states/MovePlatformsState.h"

#include "engine/GameFieldThreadProtocol.h"
#include "engine/MovingPlatformData.h"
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
    if (!r.boosterMode && currentMove != _lastMove) {
        _platformsCount = c->movingPlatformController().movingPlatforms().size();
        _processed.assign(_platformsCount, 0);
        r.animationDelay += c->gamePrototypeConfig().HINT_ANIMATION_TIME;
        for (std::size_t i = 0; i < _platformsCount; ++i) {
            if (!_processed[i]) {
                advance(i);
            }
        }
        _lastMove = currentMove;
    }
    next();
}

void MovePlatformsState::advance(std::size_t i)
{
    auto& platforms = controller()->movingPlatformController().movingPlatforms();
    step(platforms[i], i);
    m_chain.clear();
    m_chain.emplace_back(i, 0);
    while (!m_chain.empty()) {
        const auto [p, from] = m_chain.back();
        const int32_t cell = platforms[p].gamefieldIndex;
        std::size_t j = from;
        while (j < _platformsCount && (_processed[j] || platforms[j].gamefieldIndex != cell)) {
            ++j;
        }
        if (j == _platformsCount) {
            m_chain.pop_back();
            continue;
        }
        m_chain.back().second = j + 1;
        step(platforms[j], j);
        m_chain.emplace_back(j, 0);
    }
}

void MovePlatformsState::step(MovingPlatformData& platform, std::size_t i)
{
    using P = GameFieldThreadProtocol;
    ThreadedGameFieldLogicController* c = controller();
    const double delay = c->statesResult().animationDelay;
    const int32_t width = c->gamePrototypeConfig().FIELD_WIDTH_CELLS;
    const std::string& command = platform.getNextStep();
    _processed[i] = 1;
    const int32_t from = platform.gamefieldIndex;
    int32_t to = from;
    if (command == "right") {
        to = from + 1;
    } else if (command == "down") {
        to = from + width;
    } else if (command == "left") {
        to = from - 1;
    } else if (command == "up") {
        to = from - width;
    } else if (command != "goto") {
        return; // "wait", "stop"
    }
    c->host().write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, delay, "move_waterlily", 1, 1, false);
    if (command == "goto") {
        to = MovingPlatformData::parseTarget(platform.getNextStep());
    }
    c->movePlatform(from, to, delay);
    platform.gamefieldIndex = to;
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
