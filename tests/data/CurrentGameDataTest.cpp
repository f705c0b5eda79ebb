/*
 * Exercises the state of one played level and of its goals: writes pass ModelWriter::key(),
 * getters read the result back, and ModelEvents records the change events raised in between. A
 * recorder hears events from its construction on, so the place where it is created decides which
 * writes are counted. The cases settle when a write is announced, when it counts as a made move,
 * and what dispose() clears when one level gives way to the next.
 */
#include "data/CurrentGameData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/events/CurrentGameDataEvent.h"
#include "support/ModelEvents.h"

namespace wsp {
namespace {

using test::ModelEvents;
using test::ModelWriter;

// GUIDs "guid-1", "guid-2", ... so level keys are predictable.
CurrentGameData::GuidSource countingGuids() {
    // Copies of the source share this counter and so continue one sequence. It is raised before
    // use, which makes the first key "guid-1".
    auto next = std::make_shared<int>(0);
    return [next] { return "guid-" + std::to_string(++*next); };
}

const std::vector<std::string> kGameEvents = {
    CurrentGameDataEvent::MOVIES_CHANGE, CurrentGameDataEvent::STARS_CHANGE, CurrentGameDataEvent::POINTS_CHANGE,
    CurrentGameDataEvent::END_GAME_REASON_CHANGE};

// A write that lowers the number is one made move, however large the drop, unless magic time is
// active. {1, 0, 5} announces three changes, 0 to 1, 1 to 0 and 0 to 5, but just the middle one is
// a move. Writing the value already held does nothing.
TEST(CurrentGameData, MovesCountOnlyRealMovesAndAnnounceOnlyChanges) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> moves;
        bool magicTime;
        std::int32_t madeMoves;
        std::size_t announcements;
    };
    const std::vector<Case> cases = {
        {"starting moves count no move", {20}, false, 0, 1},
        {"the same moves twice announce once", {20, 20}, false, 0, 1},
        {"two moves made", {20, 19, 18}, false, 2, 3},
        {"forced end from 3 to 0 counts one", {3, 0}, false, 1, 2},
        {"moves bought at 0 count none", {1, 0, 5}, false, 1, 3},
        {"magic time burns moves uncounted", {5, 4, 3, 0}, true, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentGameData game(countingGuids());
        game.setMagicTimeActive(ModelWriter::key(), c.magicTime);
        // Attached before the first write, so that the step from the initial 0 to the starting
        // moves is among the announcements.
        ModelEvents events(game, kGameEvents);
        for (std::int32_t moves : c.moves) game.m_movies(ModelWriter::key(), moves);
        EXPECT_EQ(game.madeMovesCount(), c.madeMoves);
        EXPECT_EQ(game.movies(), c.moves.back());
        EXPECT_EQ(events.heard().size(), c.announcements);
    }
}

// The first stars write repeats the initial 0 and stays silent, as do the second 2 and the second
// 150. The end reason has no such comparison, so "win" is heard twice, which makes four events.
TEST(CurrentGameData, StarsAndPointsAnnounceChangesButTheEndReasonEveryWrite) {
    CurrentGameData game(countingGuids());
    ModelEvents events(game, kGameEvents);
    game.m_stars(ModelWriter::key(), 0);
    game.m_stars(ModelWriter::key(), 2);
    game.m_stars(ModelWriter::key(), 2);
    game.m_points(ModelWriter::key(), 150);
    game.m_points(ModelWriter::key(), 150);
    game.m_endGameReason(ModelWriter::key(), "win");
    game.m_endGameReason(ModelWriter::key(), "win");
    EXPECT_EQ(events.types(), (std::vector<std::string>{"starsChange", "pointsChange", "endGameReason", "endGameReason"}));
    EXPECT_EQ(game.endGameReason(), "win");
}

// "2" is spent twice yet listed once, in the place of its first use. An ident that was not spent
// counts 0 rather than failing.
TEST(CurrentGameData, SpentBoostersAreCountedInOrderOfFirstUse) {
    CurrentGameData game(countingGuids());
    EXPECT_EQ(game.getAllSpentBoostersAmount(), 0);
    for (const char* ident : {"2", "1", "2"}) game.recordBoosterSpend(ModelWriter::key(), ident);
    EXPECT_EQ(game.getSpentBoosterIdents(), (std::vector<std::string>{"2", "1"}));
    EXPECT_EQ(game.getSpentBoosterAmount("2"), 2);
    EXPECT_EQ(game.getSpentBoosterAmount("1"), 1);
    EXPECT_EQ(game.getSpentBoosterAmount("5"), 0);
    EXPECT_EQ(game.getAllSpentBoostersAmount(), 3);
}

TEST(CurrentGameData, DisposeClearsTheLevelButKeepsWhatTheNextLevelOverwrites) {
    CurrentGameData game(countingGuids());
    EXPECT_EQ(game.levelKey(), std::nullopt);
    const auto key = ModelWriter::key();
    // A new object has no level key; dispose() is what draws one. This first call takes "guid-1",
    // so the second one below must give "guid-2".
    game.dispose();
    const auto firstKey = game.levelKey();
    game.m_levelIdent(key, "007");
    game.m_levelFileName(key, "007_a");
    game.m_movies(key, 10);
    // Going from 10 to 9 makes one move, so that the reset of madeMovesCount has something to
    // clear.
    game.m_movies(key, 9);
    game.m_stars(key, 1);
    game.m_points(key, 40);
    game.m_cashReward(key, 25);
    game.m_turns_PurchasingCounter(key, 2);
    game.m_endGameReason(key, "noMoves");
    game.setPlannedMoves(10);
    game.setMagicTimeActive(key, true);
    game.setMagicTimeExplosionsCount(key, 4);
    game.setWillPlayFurther(key, true);
    game.setStartedWithUnlim(key, true);
    game.isHardLevel = true;
    game.userCashValueInMomentStartLevel = 300;
    game.gameFieldEntities = {"chocolate"};
    game.gameHintList.push_back(std::make_shared<HintPrototype>());
    game.goals(key).push_back(std::make_shared<CurrentGameGoalData>());
    game.recordBoosterSpend(key, "1");

    // Created after the writes above, so it can hear dispose() alone. The reset must be silent
    // although moves, stars, points and end reason all change.
    ModelEvents events(game, kGameEvents);
    game.dispose();
    EXPECT_TRUE(events.heard().empty());
    EXPECT_NE(game.levelKey(), firstKey);
    EXPECT_EQ(game.levelKey(), "guid-2");
    // These three survive dispose(), so a reader between two levels still sees the old level's
    // values until they are written again.
    EXPECT_EQ(game.levelIdent(), "007");
    EXPECT_EQ(game.userCashValueInMomentStartLevel, 300);
    EXPECT_EQ(game.magicTimeExplosionsCount(), 4);

    EXPECT_EQ(game.levelFileName(), "");
    // The end reason goes back to having no value, while the file name becomes an empty string.
    EXPECT_EQ(game.endGameReason(), std::nullopt);
    EXPECT_EQ(game.movies(), 0);
    EXPECT_EQ(game.madeMovesCount(), 0);
    EXPECT_EQ(game.plannedMoves(), 0);
    EXPECT_EQ(game.stars(), 0);
    EXPECT_EQ(game.points(), 0);
    EXPECT_EQ(game.cashReward(), 0);
    EXPECT_EQ(game.turns_PurchasingCounter(), 0);
    EXPECT_FALSE(game.m__magicTimeActive());
    EXPECT_FALSE(game.willPlayFurther());
    EXPECT_FALSE(game.m_startedWithUnlim());
    EXPECT_FALSE(game.isHardLevel);
    EXPECT_TRUE(game.gameFieldEntities.empty());
    EXPECT_TRUE(game.gameHintList.empty());
    EXPECT_TRUE(game.goals().empty());
    EXPECT_TRUE(game.getSpentBoosterIdents().empty());
    EXPECT_EQ(game.getAllSpentBoostersAmount(), 0);

    // The first moves of the next level count no move.
    game.m_movies(key, 12);
    EXPECT_EQ(game.madeMovesCount(), 0);
}

// need is replaced by the first number, while the second is added to dialled. A call that changes
// neither is silent. The event carries need as both "target" and "num", even when it was the
// progress that moved: need 5 with a delta of 1 still reports 5 twice.
TEST(CurrentGameGoalData, UpdateAnnouncesOnlyWhenNeedOrProgressMoves) {
    struct Case {
        const char* name;
        std::int32_t need;
        std::int32_t delta;
        std::size_t announcements;
        std::int32_t dialled;
    };
    // The record starts with need 5 and progress 0.
    const std::vector<Case> cases = {
        {"nothing changes", 5, 0, 0, 0},
        {"progress", 5, 1, 1, 1},
        {"need drops to the counter", -1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentGameGoalData goal;
        goal.setIdent(ModelWriter::key(), CurrentGameGoalData::identFor(3, 2));
        // Sets the starting record before the recorder exists, so this change is not counted.
        goal.update(ModelWriter::key(), 5, 0);
        ModelEvents events(goal, {CurrentGameDataEvent::GOALS_CHANGE});
        goal.update(ModelWriter::key(), c.need, c.delta);
        EXPECT_EQ(goal.dialled, c.dialled);
        EXPECT_EQ(goal.need, c.need);
        // Ends the test on a wrong count, so that heard()[0] below is not read from an empty list.
        ASSERT_EQ(events.heard().size(), c.announcements);
        if (c.announcements > 0) {
            EXPECT_EQ(events.heard()[0].data, Value::object({{"type", "_target_3_2"},
                                                             {"delay", 0},
                                                             {"target", c.need},
                                                             {"num", c.need}}));
        }
    }
}

// A colour of 0 or below is left out of the ident, so 0 and -1 both mean no colour.
TEST(CurrentGameGoalData, IdentsCarryTheColourOnlyWhenThereIsOne) {
    EXPECT_EQ(CurrentGameGoalData::identFor(7, 0), "_target_7");
    EXPECT_EQ(CurrentGameGoalData::identFor(1, 4), "_target_1_4");
    EXPECT_EQ(CurrentGameGoalData::identFor(13, -1), "_target_13");

    CurrentGameData game(countingGuids());
    for (const char* ident : {"_target_1_4", "_target_7", "_target_1_4"}) {
        auto goal = std::make_shared<CurrentGameGoalData>();
        goal->setIdent(ModelWriter::key(), ident);
        game.goals(ModelWriter::key()).push_back(goal);
    }
    // Two goals share this ident. The comparison is between pointers, so it proves that the first
    // one added is found, not merely an equal one.
    EXPECT_EQ(game.getGoalByIdent("_target_1_4"), game.goals()[0]);
    EXPECT_EQ(game.getGoalByIdent("_target_5"), nullptr);
}

} // namespace
} // namespace wsp
