/*
 * Checks what the base processor records when a level ends: the date of a purchase of extra turns,
 * the finish event and the save. The fakes below stand in for clock, statistics and user
 * controller and do little more than count calls. Fixture::end sets the time, end reason and
 * purchase counter, then runs a processor, and the tests read the user data and the counters.
 */
#include "level/EndGameProcessorBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IStatisticController.h"
#include "data/UserData.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"

namespace wsp {
namespace {

// Time stands still unless a test sets now, and both time getters return the same value. The
// callbacks handed to the other methods are dropped and never run.
class Clock : public IServerController {
public:
    double now = 0;
    double serverTime() const override { return now; }
    double realServerTime() const override { return now; }
    double serverTimeOffset() const override { return 0; }
    void serverTimeOffset(double) override {}
    bool hasConnection() const override { return false; }
    void init() override {}
    void checkServerPayment(const std::string&, std::function<void()>) override {}
    void dropPlayerInfo(std::function<void()>, std::function<void()>) override {}
    void loadPlayerInfo(LoadCallback) override {}
    void savePlayerInfo(const Value&, std::function<void()>) override {}
    void checkServerTime() override {}
};

// Counts finish events only; every other event is ignored.
class Statistics : public BaseController, public IStatisticController {
public:
    Statistics() : BaseController(nullptr) {}
    void sendLoadingEvent(const std::string&) override {}
    void gameControllerInited() override {}
    void sendExtraEvent(Value) override {}
    void sendBoosterUsageEvent(const Value&) override {}
    void sendLevelFinishEvent() override { ++finishes; }
    int finishes = 0;
};

// Counts saves without storing anything.
class Users : public IUserController {
public:
    void saveUser() override { ++saves; }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    int saves = 0;
};

// The processor a map processor builds on: base step, then onProcessEnd.
class Processor : public EndGameProcessorBase {
public:
    using EndGameProcessorBase::EndGameProcessorBase;
    void processEndGame() override {
        EndGameProcessorBase::processEndGame();
        onProcessEnd();
    }
};

// Deriving from ModelAccessLevel provides the modelKey() needed to write the model's fields.
// services points at the members of this very object, so a copied Fixture would still refer to the
// original's.
struct Fixture : ModelAccessLevel {
    Fixture() {
        services.user = &user;
        services.clock = &clock;
        services.statistics = &statistics;
        services.userController = &users;
    }
    // The clock and the model are set before the processor runs, since it reads them. Each call
    // makes a new processor, so whatever carries over between two calls lives in the user data and
    // the fakes.
    void end(const char* reason, int purchases, double at) {
        clock.now = at;
        user.m_currentGame().m_endGameReason(modelKey(), std::string(reason));
        user.m_currentGame().m_turns_PurchasingCounter(modelKey(), purchases);
        Processor(nullptr, services).processEndGame();
    }
    UserData user;
    Clock clock;
    Statistics statistics;
    Users users;
    LevelServices services;
};

TEST(EndGameProcessorBase, APurchaseDateAndAFinishRecordOnlyForTheThreeEndsThatFinishTheLevel) {
    struct Case {
        const char* reason;
        int purchases;
        double date;
        int finishes;
    };
    // A date of 0 means none was stored. "exit" with 2 purchases at 5000 stores 5000 and counts a
    // finish; "win" without purchases counts a finish but stores no date; "noMoves" does neither,
    // despite its purchase.
    for (const Case& c : std::vector<Case>{{"win", 0, 0, 1},
                                           {"exit", 2, 5000, 1},
                                           {"refuseBuyMoves", 1, 5000, 1},
                                           {"noMoves", 1, 0, 0},
                                           {"somethingElse", 1, 0, 0}}) {
        // A new fixture for each row, because the counters add up over calls.
        Fixture f;
        f.end(c.reason, c.purchases, 5000);
        EXPECT_EQ(f.user.getLastTurnsPurchaseDate(), c.date) << c.reason;
        EXPECT_EQ(f.statistics.finishes, c.finishes) << c.reason;
        EXPECT_EQ(f.users.saves, 1) << c.reason << ": every processor saves last";
    }
}

// Both ends run on one fixture. The first, at 1000, must leave the date at 0 although a purchase
// was made; the second stores 2500, and only it adds a finish.
TEST(EndGameProcessorBase, NoMovesThenARefusalInTheSameLevelStoresTheDateOfTheRefusal) {
    Fixture f;
    f.end("noMoves", 1, 1000);
    EXPECT_EQ(f.user.getLastTurnsPurchaseDate(), 0);
    f.end("refuseBuyMoves", 1, 2500);
    EXPECT_EQ(f.user.getLastTurnsPurchaseDate(), 2500);
    EXPECT_EQ(f.statistics.finishes, 1);
}

} // namespace
} // namespace wsp
