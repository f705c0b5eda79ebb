#include "map/events/EndGameProcessorOnEventMap.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "data/user/IUserController.h"
#include "map/events/EventsFixture.h"

namespace wsp::test {
namespace {

class SavingUsers : public IUserController {
public:
    // Only a reference is kept, so the user data must outlive this object.
    explicit SavingUsers(UserData& user) : _user(user) {}
    void saveUser() override { savedCash.push_back(_user.getCash().getValue()); }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    std::vector<double> savedCash;

private:
    UserData& _user;
};

using EventMapEnd = EventsFixture;

// A win pays the stage's cash and the bonus-phase explosions, moves the stage and saves; a
// replayed stage pays the explosions only; no star and no main level come of it.
TEST_F(EventMapEnd, AWinPaysTheStageCashMovesTheStageAndSaves) {
    loadEvents(R"({"eventGroups": [{"id": "g", "cooldownHours": 1, "eventIdents": "m"}],
      "events": [{"ident": "m", "sharedIdent": "shoe", "type": "map", "mapIdent": "event_map", "durationHours": 48,
                  "livesStarting": 3, "stages": [{"levelToCompleteStage": "e1", "levelCashReward": 7}, {"levelToCompleteStage": "e2"}]}]})");
    // These twenty completed levels are the mark for the last check: a win on the event map must
    // leave the count at 20.
    setLevels(20);
    make();
    controller->handleUserInit();
    controller->enterEvent(event("g"));
    SavingUsers users(*user);
    LevelServices services;
    services.user = user.get();
    services.userController = &users;
    EndGameProcessorOnEventMap processor(nullptr, services, {user.get(), controller.get()});
    struct Case {
        const char* level;
        int maxShown;
        int cash;
        int stage;
    };
    // Four explosions pay one cash each. The first win adds the stage's 7 for a total of 11; the
    // replay pays 4.
    for (const Case c : {Case{"e1", -1, 7 + 4, 1}, Case{"e1", 1, 4, 2}}) {
        SCOPED_TRACE(c.level);
        event("g")->m_maxShowedStage(EventKeys::model(), c.maxShown);
        // The first win moved the stage to 1. Setting it back to 0 lets the replay show that it
        // moves the stage again, though it earns no stage cash.
        if (c.maxShown > 0) event("g")->m_currentStage(EventKeys::model(), 0);
        // Read anew in each pass, since the cash of the first win stays with the user.
        const double before = user->getCash().getValue();
        CurrentGameData& game = user->m_currentGame();
        game.m_levelIdent(EventKeys::model(), std::string(c.level));
        game.setMagicTimeExplosionsCount(EventKeys::model(), 4);
        game.m_endGameReason(EventKeys::model(), std::string("win"));
        processor.processEndGame();
        EXPECT_EQ(game.cashReward(), c.cash);
        EXPECT_EQ(user->getCash().getValue(), before + c.cash);
        EXPECT_EQ(event("g")->m_currentStage(), c.maxShown > 0 ? 1 : c.stage);
        ASSERT_FALSE(users.savedCash.empty());
        EXPECT_EQ(users.savedCash.back(), before + c.cash);
    }
    EXPECT_EQ(user->getCoin().getValue(), 0);
    EXPECT_EQ(user->getLevelsCollection().completedLevelCount(), 20);
}

} // namespace
} // namespace wsp::test
