/*
 * Applies rewards to a profile loaded from the shipped state file and compares its money, lives
 * and boosters before and after. The reward controller works on that profile directly, while saves
 * and unlimited-life time go to a recorder standing in for the user controller. Rewards are either
 * handed over as built objects or looked up by ident in a small prototype list that SetUp loads.
 * The last test stands apart and checks the helpers that build booster rewards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Logger.h"
#include "data/RewardPrototypeCollection.h"
#include "data/UserData.h"
#include "data/reward/RewardController.h"
#include "data/reward/RewardUtil.h"
#include "data/support/ModelEvents.h"
#include "data/user/IUserController.h"
#include "platform/files/Files.h"

namespace wsp {
namespace {

// Counts what the reward controller asks of the user controller.
struct UserControllerCalls : IUserController {
    int saves = 0;
    // Durations in the order they arrived, so one comparison checks both the amounts and the
    // number of calls.
    std::vector<double> unlim;
    void saveUser() override { ++saves; }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    // Changes nothing, so a difference in cash or coin seen by a test was made by the reward
    // controller itself.
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double duration) override { unlim.push_back(duration); }
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
};

class Rewards : public ::testing::Test {
protected:
    std::shared_ptr<UserData> user = std::make_shared<UserData>();
    UserControllerCalls calls;
    RewardPrototypeCollection prototypes;
    // Comes after the objects it points to, because members are built in declaration order and
    // destroyed in reverse. The profile and prototypes are not loaded yet at this point; SetUp
    // fills the same objects in place.
    RewardController controller{nullptr, {user, &calls, &prototypes}};

    void SetUp() override {
        user->readExternal(Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state")));
        // Two entries share the ident "twice", so taking the last match would add 1000 and taking
        // both 1010, instead of the expected 10.
        prototypes.readExternal(Value::parseJson(R"({"rewardPrototypes": [
            {"ident": "daily", "type": "coin", "value": 3},
            {"ident": "twice", "type": "cash", "value": 10},
            {"ident": "twice", "type": "cash", "value": 1000}]})"));
    }
    // A subtype that is left out is stored as an empty string, not left unset.
    static std::shared_ptr<SubTypedQuantityData> reward(const char* type, double value, const char* subtype = "") {
        auto r = std::make_shared<SubTypedQuantityData>();
        r->setType(type);
        r->m_subtype(test::ModelWriter::key(), std::string(subtype));
        r->m_value(test::ModelWriter::key(), value);
        return r;
    }
    // The goods of the profile that rewards can change.
    std::vector<double> goods() const {
        // The order must match the Good enum below, whose values index this vector: four money and
        // life figures, five boosters, three start boosters.
        std::vector<double> g{user->getCash().getValue(), static_cast<double>(user->getCash().getFree()),
                              user->getCoin().getValue(), static_cast<double>(user->getLives().getValue())};
        // The lookups are dereferenced at once, so the profile has to hold every booster named
        // here.
        for (const char* b : {"1", "2", "3", "4", "5"}) g.push_back(user->getBoostersCollection().getUseBoosterBySubtype(b)->getValue());
        for (const char* b : {"1", "2", "3"}) g.push_back(user->getStartBoostersCollection().getBoosterByIdent(b)->getValue());
        return g;
    }
};

TEST_F(Rewards, EachTypeGoesToItsRecord) {
    // Unscoped, so a name converts straight to an index into goods().
    enum Good { CASH, CASH_FREE, COIN, LIVES, BOOSTER_1, BOOSTER_2, BOOSTER_3, BOOSTER_4, BOOSTER_5, START_1, START_2, START_3 };
    struct Case {
        const char* name;
        std::shared_ptr<SubTypedQuantityData> reward;
        // Amounts added to the starting goods; an empty list means the reward must leave
        // everything as it was.
        std::vector<std::pair<Good, double>> changes;
    };
    // Fractions are cut, not rounded: 25.9 cash adds 25 and 2.7 boosters add 2. Cash raises two
    // figures, the total and its free part.
    const Case cases[] = {
        {"cash is free money", reward("cash", 25.9), {{CASH, 25}, {CASH_FREE, 25}}},
        {"coin", reward("coin", 7), {{COIN, 7}}},
        {"lives go above the maximum", reward("lives", 3), {{LIVES, 3}}},
        {"a booster by subtype, as free boosters", reward("booster", 2.7, "4"), {{BOOSTER_4, 2}}},
        {"a booster the profile lacks", reward("booster", 2, "99"), {}},
        {"a start booster by ident", reward("start_booster", 1, "2"), {{START_2, 1}}},
        {"a start booster the profile lacks", reward("start_booster", 1, "9"), {}},
        {"a special chip is not granted here", reward("specChip", 1, "6"), {}},
        {"an unknown type", reward("gems", 5), {}},
        {"an absurd amount is clamped, not overflowed", reward("coin", 1e300), {{COIN, 2147483647}}},
        {"a non-numeric amount grants nothing", reward("coin", std::nan("")), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case keeps earlier grants out of the comparison. The fixture's
        // controller was built over the previous profile, so the case needs its own.
        user = std::make_shared<UserData>();
        user->readExternal(Value::parseJson(Files::readText(std::string(WISPENDALE_SOURCE_DIR) + "/data/state")));
        RewardController fresh(nullptr, {user, &calls, &prototypes});
        std::vector<double> expected = goods();
        // Only the listed entries move. Comparing the whole vector afterwards also catches a
        // reward that landed on a second or a wrong record.
        for (const auto& [good, delta] : c.changes) expected[good] += delta;
        fresh.takeReward(*c.reward);
        EXPECT_EQ(goods(), expected);
    }
    // The recorder is shared by the cases, so this covers the whole table at once.
    EXPECT_EQ(calls.saves, 0) << "takeReward alone never saves";
    EXPECT_TRUE(calls.unlim.empty());
}

TEST_F(Rewards, UnlimitedTimeGoesThroughTheUserController) {
    // The amount must arrive unscaled, in a single call.
    controller.takeReward(*reward("unlim", 3'600'000));
    EXPECT_EQ(calls.unlim, std::vector<double>{3'600'000});
}

TEST_F(Rewards, UnknownTypesAreLogged) {
    std::vector<std::string> lines;
    Logger logger({[&](const std::string&, const std::string& line) { lines.push_back(line); }, {}, {}});
    logger.init("", true);
    Logger* previous = Logger::setCurrent(&logger);
    controller.takeReward(*reward("specChip", 1, "6"));
    // Restored before the assertions: a failing ASSERT_EQ returns from the test, and the current
    // logger would then point to a destroyed local.
    Logger::setCurrent(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not recognised"), std::string::npos);
    EXPECT_NE(lines[0].find("specChip"), std::string::npos);
}

TEST_F(Rewards, ByIdentGrantsTheFirstMatchOnceAndSaves) {
    const double cash = user->getCash().getValue();
    controller.takeByRewardPrototypeIdent("twice");
    EXPECT_EQ(user->getCash().getValue(), cash + 10);
    EXPECT_EQ(calls.saves, 1);
    // No prototype has this ident, so the save count must stay at 1.
    controller.takeByRewardPrototypeIdent("nobody");
    EXPECT_EQ(calls.saves, 1) << "nothing granted, nothing saved";
    controller.takeRewardAndSaveUser(*reward("coin", 1));
    EXPECT_EQ(calls.saves, 2);
}

TEST(RewardUtil, BuildsBoosterAndStartBoosterRewards) {
    // Subtype and amount differ in each call, so exchanged or fixed values would show.
    const auto start = RewardUtil::createStartBoosterReward("2", 1);
    EXPECT_EQ(start->getType(), "start_booster");
    EXPECT_EQ(start->getSubtype(), "2");
    EXPECT_EQ(start->getValue(), 1);
    const auto booster = RewardUtil::createBoosterReward("5", 3);
    EXPECT_EQ(booster->getType(), "booster");
    EXPECT_EQ(booster->getSubtype(), "5");
    EXPECT_EQ(booster->getValue(), 3);
}

} // namespace
} // namespace wsp
