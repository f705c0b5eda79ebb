#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ControllerAccessLevel.h"
#include "data/state/IStateResolver.h"
#include "data/state/MigrationGameData.h"
#include "data/state/QuestUtils.h"

namespace wsp {

class UserData;

// The game's resolver: wraps the platform resolver and gives it the game's version test and the
// migration of a profile saved under an older base state into the new base state. What the
// player owns and has done is carried over (money, lives, boosters, statistics, sales, events,
// settings, completed levels, the quests the spent stars paid for, chapter, map and decor);
// everything else comes from the new base state.
//
// The profile model holds no map records yet, so quests, chapter, map, decor and event progress
// are carried as the plain state objects they are saved as. A migration that fails on a state it
// cannot read saves the old state unchanged rather than losing it; the version test then tries
// again at the next start.
class WispendaleStateResolver : public ControllerAccessLevel, public IStateResolver {
public:
    static constexpr std::string_view LOG_NAME = "WispendaleStateResolver";

    WispendaleStateResolver(IStateResolver& baseStateResolver, const MigrationGameData& gameData);

    void resolveState(ISystemController* systemController, std::function<void()> callback,
                      NeedDropState needDropState, DoMerge doMerge) override;
    void saveMergedState(const Value& state) override;
    SystemData* systemData() override;

    static bool needDropState(const Value& state, const Value& baseState);
    void doMerge(const Value& newState, const Value& oldState);

    // The migrated state, without saving it.
    Value merge(const Value& newState, const Value& oldState);

private:
    struct Quests; // the quest records being rebuilt
    void mergeLevels(UserData& neu, const UserData& old);
    void rebuildQuests(Value& out, UserData& neu, const UserData& old, const Value& newState, const Value& oldState);

    IStateResolver& _baseStateResolver;
    const MigrationGameData& _gameData;
    QuestUtils _questUtils;
    std::vector<QuestTempData*> _questsTempDatas;
    std::int32_t _spentStarsBefore = 0;
    std::int32_t _spentStars = 0;
};

} // namespace wsp
