// The sale controller over one profile and several launches: start-up without sales, the kind's
// exclusion, waiting for the next try, the end of a sale and its cool-down, the lucky draw, the
// choice by profile, resumption after a restart, the clocks each moment is read on, the
// resources and the bad data a sale list can bring.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/assets/IAssetLoader.h"
#include "core/support/LogCapture.h"
#include "data/server/IGameClock.h"
#include "data/server/ServerController.h"
#include "data/sales/SalePrototype.h"
#include "store/sales/SalesFixture.h"

namespace wsp {
namespace {

using test::HOUR;
using test::sale;
using test::SalesFixture;
using test::T0;

// An empty list and a list whose one sale lacks a duration must end alike, since a sale that
// cannot be read is not registered.
TEST(SaleController, WithoutSalesItTakesItselfDownAfterOneFrame) {
    const std::string noDuration = R"({"ident": "broken", "saleType": "real", "cooldown_hours": 1, "amount_of_discount": 5})";
    for (const std::vector<std::string>& sales : {std::vector<std::string>{}, std::vector<std::string>{noDuration}}) {
        SalesFixture f;
        f.launch(sales);
        EXPECT_TRUE(f.controller->takenDown());
        // Opening a component after the take-down must still be harmless, and the getters answer
        // with null, false or 0 instead of failing.
        f.showComponent();
        EXPECT_EQ(f.controller->getSaleProtoByType("real"), nullptr);
        EXPECT_FALSE(f.controller->checkOtherSaleExistByType("real"));
        EXPECT_FALSE(f.controller->checkSaleItemForReadyToShowByType("real"));
        EXPECT_EQ(f.controller->getSaleTimeByType("real"), 0);
        // The names for the real and virtual kinds follow from the kind alone. A thematic name
        // comes from the sale, so without one there is none.
        EXPECT_EQ(f.controller->getComponentNameByType("real"), "component_sales_type_real");
        EXPECT_EQ(f.controller->getBtnComponentNameByType("virtual"), "component_sale_button_type_virtual");
        EXPECT_EQ(f.controller->getComponentNameByType("thematic"), std::nullopt);
        EXPECT_TRUE(f.shown.empty());
    }
    // A sale that is not offered leaves no registered item either: the controller goes down.
    SalesFixture f;
    // Three completed levels lie above the sale's maximal level of 2. The data itself is sound
    // here, so it is the condition that keeps the sale out.
    f.completeLevels(3);
    f.launch({sale("over", "real", R"("maximal_level": 2)")});
    EXPECT_TRUE(f.controller->takenDown());
}

TEST(SaleController, TheFirstFittingSaleOfAKindStartsAndTheSecondIsRefused) {
    SalesFixture f;
    // No level is completed yet, so "first" does not fit its minimal level of 1. "second" then
    // takes the kind, and "third" is refused although it would fit.
    f.launch({sale("first", "real", R"("minimal_level": 1)"), sale("second", "real"), sale("third", "real")});
    EXPECT_EQ(f.controller->sales().size(), 3u);
    EXPECT_EQ(f.saves, 1) << "one save for the new record";
    f.showComponent();
    EXPECT_EQ(f.running("real"), "second");
    EXPECT_EQ(f.controller->startedSales().size(), 1u);
    const auto record = f.record("real");
    EXPECT_EQ(record->getSaleIdent(), "second");
    EXPECT_EQ(record->getStartSaleTime(), T0);
    // The cool-down counts from the start of the sale, not from its end: 72 hours after T0.
    EXPECT_EQ(record->getFinishCoolDownTime(), T0 + 72 * HOUR);
    EXPECT_EQ(f.user.getIssuedSaleIdents(), std::vector<std::string>{"second"});
    f.frame();
    EXPECT_EQ(f.shown, std::vector<std::string>{"component_sales_type_real"}) << "the window, on the next frame";
    // A second opening of the map must neither start "third" nor start "second" again.
    f.showComponent();
    EXPECT_EQ(f.controller->startedSales().size(), 1u);
}

TEST(SaleController, WaitForNextTryPostponesOnceThenStartsBesideTheOtherSale) {
    SalesFixture f;
    // The two sales listen to different triggers, so the test decides when each gets its try: the
    // map for the cash sale, the bank for the patient one.
    f.launch({sale("cash", "virtual", R"("triggers": [{"type": "gameLaunch", "value": "component_map_travel"}])"),
              sale("patient", "real", R"("waitForNextTry": true, "triggers": [{"type": "openComponent", "value": "component_bank"}])")});
    f.showComponent();
    ASSERT_EQ(f.running("virtual"), "cash");
    // The first try at the bank is spent on waiting because the virtual sale runs. The second one
    // starts the sale even though the virtual sale is still running.
    f.showComponent("component_bank");
    EXPECT_EQ(f.running("real"), std::nullopt) << "postponed while another sale runs";
    f.showComponent("component_bank");
    EXPECT_EQ(f.running("real"), "patient");
    f.frame();
    EXPECT_EQ(f.shown, (std::vector<std::string>{"component_sales_type_virtual", "component_sales_type_real"}));
}

TEST(SaleController, OnceTheTimeIsUpTheKindStaysOccupiedUntilTheNextLaunch) {
    SalesFixture f;
    // The sale lasts 24 hours but its cool-down just 2, so the cool-down is long over when the
    // sale ends. What keeps "b" out afterwards is the kind being occupied.
    f.launch({sale("a", "real", {}, 24, 2), sale("b", "real", R"("minimal_level": 1)", 24, 2)});
    f.showComponent();
    ASSERT_EQ(f.running("real"), "a");
    f.pass(12);
    // Time left is given in seconds, while the moments in the record, such as T0 + 2 * HOUR, are
    // in milliseconds.
    EXPECT_DOUBLE_EQ(f.controller->getSaleTimeByType("real"), 12 * 3600);
    f.pass(12);
    EXPECT_LE(f.controller->getSaleTimeByType("real"), 0);
    const auto record = f.record("real");
    EXPECT_EQ(record->getSaleIdent(), std::nullopt);
    EXPECT_EQ(record->getStartSaleTime(), 0);
    EXPECT_EQ(record->getFinishCoolDownTime(), T0 + 2 * HOUR) << "the cool-down stays";
    // "b" now meets its minimal level, so its level no longer explains why it does not start.
    f.completeLevels(1);
    f.showComponent();
    EXPECT_EQ(f.running("real"), "a") << "no other sale of the kind starts";
    // The record's start is back at 0, so counting from it puts the end far in the past.
    EXPECT_LT(f.controller->getSaleTimeByType("real"), -1e6) << "a window or button closes at once";
}

TEST(SaleController, LaunchesOnSteppedClocksKeepRecordsIssuedListAndCoolDowns) {
    SalesFixture f;
    const std::vector<std::string> sales = {sale("day", "real", {}, 24, 72)};
    struct Step {
        double hours; // since the previous step
        bool relaunch;
        const char* running; // after the map opens
        double start, coolDownEnd;
    };
    // Added up, the launches fall at 0, 10, 25, 49 and 72.5 hours. The sale lasts 24 hours and its
    // cool-down 72, so the third launch is past the sale and the fifth past both.
    const std::vector<Step> steps = {
        {0, true, "day", T0, T0 + 72 * HOUR},    // idle: starts
        {10, true, "day", T0, T0 + 72 * HOUR},   // running: resumed, nothing rewritten
        {15, true, nullptr, 0, T0 + 72 * HOUR},  // ended across the restart: real item gone until next launch
        {24, true, nullptr, 0, T0 + 72 * HOUR},  // cool-down: 49 h in
        {23.5, true, nullptr, 0, T0 + 72 * HOUR}, // 72.5 h in: the cool-down (72 h from the start) is over...
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        f.pass(s.hours);
        f.launch(sales);
        f.showComponent();
        // The last row lists the state before the sale starts again, so it is left out here and
        // the last launch is checked after the loop.
        if (i + 1 < steps.size()) {
            // A null name means no running sale. It is turned into an empty optional first,
            // because a std::string must not be built from a null pointer.
            EXPECT_EQ(f.running("real"), s.running ? std::optional<std::string>(s.running) : std::nullopt) << i;
            EXPECT_EQ(f.record("real")->getStartSaleTime(), s.start) << i;
            EXPECT_EQ(f.record("real")->getFinishCoolDownTime(), s.coolDownEnd) << i;
        }
    }
    // ...so the last launch started it again, with a new cool-down counted from the new start.
    EXPECT_EQ(f.running("real"), "day");
    // The game time is now T0 + 72.5 h, so the new cool-down ends at T0 + 144.5 h.
    EXPECT_EQ(f.record("real")->getFinishCoolDownTime(), f.game + 72 * HOUR);
    // The sale was started twice, yet its ident is listed once and the kind goes on using its one
    // record.
    EXPECT_EQ(f.user.getIssuedSaleIdents(), std::vector<std::string>{"day"}) << "entered once";
    EXPECT_EQ(f.user.getSaleCollection().length(), 1u);
}

TEST(SaleController, AnEndedRealSaleIsGoneUntilTheNextLaunchWhileOtherKindsTakePart) {
    SalesFixture f;
    // Sales of 24 hours with cool-downs of 1 hour: after the 30 hours below both are over, so
    // cool-downs play no part in what happens next.
    const std::vector<std::string> sales = {sale("r1", "real", {}, 24, 1), sale("r2", "real", {}, 24, 1),
                                            sale("v1", "virtual", {}, 24, 1)};
    f.launch(sales);
    f.showComponent();
    f.launch(sales); // the virtual one starts only now: its trigger fires at the first map
    ASSERT_EQ(f.running("real"), "r1");
    f.showComponent();
    ASSERT_EQ(f.running("virtual"), "v1");
    f.pass(30);
    f.launch(sales);
    EXPECT_EQ(f.item("r1"), nullptr) << "the ended real sale waits for the next launch";
    EXPECT_NE(f.item("v1"), nullptr) << "an ended sale of another kind takes part";
    f.showComponent();
    // With "r1" not registered in this run, the kind is free for "r2". The virtual sale has no
    // rival and starts again itself.
    EXPECT_EQ(f.running("real"), "r2");
    EXPECT_EQ(f.running("virtual"), "v1");
}

TEST(SaleController, RestartDuringASaleResumesItWithoutConditionsOrANewStart) {
    SalesFixture f;
    const std::vector<std::string> sales = {sale("cash", "virtual", R"("cashMax": 100, "waitForNextTry": true)"),
                                            sale("lucky_a", "real", R"("salesThatParticipateInRandomized": ["lucky_a", "lucky_b"], "weight": 1)"),
                                            sale("lucky_b", "real", R"("salesThatParticipateInRandomized": ["lucky_a", "lucky_b"], "weight": 1)")};
    // Either number falls in the first half, and with two equal weights the first half belongs to
    // lucky_a.
    f.draws = {0.1, 0.3}; // picture-free items draw only the lucky ident
    f.launch(sales);
    f.showComponent();
    ASSERT_EQ(f.running("virtual"), "cash");
    // The limit is 100, so a fresh start would be refused. The resumed sale must go on without its
    // conditions being asked again.
    f.user.getCash().m_value(test::SaleWriter::key(), 5000); // it would no longer be ready
    f.pass(5);
    // Taken just before the relaunch, so that a single extra save during the resumption would
    // show.
    const int saves = f.saves;
    f.shown.clear();
    f.launch(sales);
    // Checked before a map is opened: resuming belongs to the launch and waits for no trigger.
    EXPECT_EQ(f.running("virtual"), "cash");
    EXPECT_EQ(f.record("virtual")->getStartSaleTime(), T0) << "no new start";
    EXPECT_EQ(f.saves, saves) << "nothing written";
    EXPECT_EQ(f.controller->luckySaleIdent(), std::nullopt) << "no lucky draw in a run that resumed a sale";
    EXPECT_EQ(f.running("real"), "lucky_a");
    f.frame();
    // The cash sale and lucky_a are left. lucky_b goes even though this run made no draw, because
    // its group already has a running member.
    ASSERT_EQ(f.controller->sales().size(), 2u) << "the other member of the group is withdrawn";
    // Resumed beside another sale, the patient sale opens its button instead of its window.
    EXPECT_EQ(f.shown, (std::vector<std::string>{"component_sale_button_type_virtual", "component_sales_type_real"}));
}

TEST(SaleController, LuckyDrawWeightsOneOneTwoPickTheThirdInAboutHalfOfTheRuns) {
    std::map<std::string, int> wins;
    const int runs = 400;
    for (int run = 0; run < runs; ++run) {
        SalesFixture f;
        // A fixed seed for each run keeps the counts the same on every execution, so the
        // tolerances below cannot fail by chance.
        f.rng.seed(1000 + run);
        const std::string group = R"("salesThatParticipateInRandomized": ["g1", "g2", "g3"], "weight": )";
        // The weights make 4 tickets, 2 of them for g3. Over 400 runs that means about 200 wins
        // for g3 and 100 for g1, each within 32.
        f.launch({sale("g1", "real", group + "1"), sale("g2", "real", group + "1"), sale("g3", "real", group + "2")});
        const std::string lucky = f.controller->luckySaleIdent().value_or("none");
        ++wins[lucky];
        // Right after the launch the losers are still registered; the frame below is what removes
        // them.
        EXPECT_EQ(f.controller->sales().size(), 3u);
        f.frame();
        ASSERT_EQ(f.controller->sales().size(), 1u) << "the others are withdrawn one frame after the start-up";
        EXPECT_EQ(f.controller->sales()[0]->proto()->getIdent(), lucky);
        EXPECT_TRUE(f.controller->sales()[0]->isInited());
    }
    EXPECT_NEAR(wins["g3"], runs / 2, runs * 0.08);
    EXPECT_NEAR(wins["g1"], runs / 4, runs * 0.08);
    // A run without a lucky ident is counted under "none", which would leave this sum short of
    // 400.
    EXPECT_EQ(wins["g1"] + wins["g2"] + wins["g3"], runs);
}

TEST(SaleController, AWeightOfZeroMakesTheDrawUniformOverTheWholeGroupList) {
    std::map<std::string, int> wins;
    int unset = 0;
    const int runs = 300;
    for (int run = 0; run < runs; ++run) {
        SalesFixture f;
        f.rng.seed(5000 + run);
        // The group names an ident for which no sale is launched. It takes part in the uniform
        // draw all the same.
        const std::string group = R"("salesThatParticipateInRandomized": ["g1", "g2", "unregistered"], "weight": )";
        // Going by weights, g1 would have no ticket and g2 would win each time. With the 0
        // present, the three idents should get about 100 of the 300 runs each, within 27.
        f.launch({sale("g1", "real", group + "0"), sale("g2", "real", group + "50"), sale("solo", "virtual")});
        ++wins[f.controller->luckySaleIdent().value_or("none")];
        f.frame();
        // Looks at the real sales alone, because the virtual "solo" lies outside the group and is
        // set up in any case.
        const bool memberSetUp = std::any_of(f.controller->sales().begin(), f.controller->sales().end(), [](const auto& i) {
            return i->proto()->getSaleType() == "real" && i->isInited();
        });
        if (!memberSetUp) ++unset;
        EXPECT_TRUE(f.item("solo")->isInited());
    }
    for (const char* ident : {"g1", "g2", "unregistered"}) EXPECT_NEAR(wins[ident], runs / 3, runs * 0.09) << ident;
    EXPECT_EQ(unset, wins["unregistered"]) << "an unregistered ident sets up no member";
}

TEST(SaleController, ALuckyDrawWithoutTicketsSetsUpNoMemberAndTheOthersGoOn) {
    SalesFixture f;
    // No weight is given at all, which differs from an explicit 0: there are no tickets and no
    // uniform draw takes their place.
    const std::string group = R"("salesThatParticipateInRandomized": ["g1", "g2"])";
    f.launch({sale("g1", "real", group), sale("g2", "real", group), sale("solo", "virtual")});
    f.frame();
    EXPECT_EQ(f.controller->luckySaleIdent(), std::nullopt);
    // The members stay registered but are not set up, so opening the map cannot start them.
    EXPECT_FALSE(f.item("g1")->isInited());
    EXPECT_FALSE(f.item("g2")->isInited());
    f.showComponent();
    EXPECT_EQ(f.running("virtual"), "solo");
    EXPECT_EQ(f.running("real"), std::nullopt);
}

TEST(SaleController, TheFirstFittingProfileWithARegisteredSaleDraws) {
    SalesFixture f;
    f.completeLevels(15);
    f.lifeTime = 3;
    // At level 15, profile 1 fails on its minimum of 30. Profile 2 fits but names no registered
    // sale, so the search goes on. Profile 3 fits and is taken, and profile 4, which has no
    // limits, is not reached.
    const std::string profiles = R"("saleSettingsPrototypes": [
      {"id": 1, "levelMin": 30, "suitableSalesId": ["p1"]},
      {"id": 2, "levelMin": 12, "levelMax": 20, "suitableSalesId": ["unregistered"]},
      {"id": 3, "paymentQuantityMin": 0, "paymentQuantityMax": 0, "lifeTimeMin": 0, "lifeTimeMax": 14,
       "levelMin": 12, "levelMax": 20, "suitableSalesId": ["p2", "p3"]},
      {"id": 4, "suitableSalesId": ["p1"]}])";
    const std::string byProfile = R"("includeInRandomChoose": true)";
    // Over the two sales of profile 3, 0.7 * 2 = 1.4 gives index 1, which is p3.
    f.draws = {0.7};
    f.launch({sale("p1", "real", byProfile), sale("p2", "real", byProfile), sale("p3", "real", byProfile)}, profiles);
    EXPECT_FALSE(f.item("p1")->isInited());
    EXPECT_FALSE(f.item("p2")->isInited());
    EXPECT_TRUE(f.item("p3")->isInited());
    // The text holds both the profile's id and the sale drawn from it, so it also proves which
    // profile was used.
    EXPECT_EQ(f.controller->SALE_ID_FOR_CCV, "id = 3 saleIdent = p3");
    f.showComponent();
    EXPECT_EQ(f.running("real"), "p3");
}

// The device clock, read live, and a forward-only counter.
class SteppedClock : public IGameClock {
public:
    double deviceTimeMs() const override { return device; }
    double monotonicMs() const override { return monotonic; }
    // Kept apart so that a test can move the device clock by days while the counter advances by a
    // minute.
    double device = T0, monotonic = 0;
};

TEST(SaleController, CoolDownsAreReadOnTheClockThatWroteThem) {
    // A device clock two days ahead of the server: a fixed-start sale still waits out its hours.
    {
        SalesFixture f;
        // The start is fixed at an hour before T0, so at the first launch the server reading is
        // already past it. Duration is 12 hours and the cool-down 24.
        const std::vector<std::string> sales = {
            sale("fixed", "real", R"("startServerTime": )" + std::to_string(T0 - HOUR) + R"(, "maxHoursCountWhenCanStart": 200)", 12, 24)};
        f.game = T0 + 48 * HOUR;
        f.launch(sales);
        f.showComponent();
        ASSERT_EQ(f.running("real"), "fixed");
        EXPECT_EQ(f.record("real")->getStartSaleTime(), T0) << "on the server reading";
        // After 13 hours the sale is over but the cool-down is not. Read on the game clock, which
        // began at T0 + 48 h, the cool-down's end at T0 + 24 h would already lie in the past.
        f.pass(13);
        f.launch(sales);
        f.showComponent();
        EXPECT_EQ(f.running("real"), std::nullopt) << "13 h into a 24 h cool-down";
        // 25 hours since the start, so the 24-hour cool-down is now over on the server reading as
        // well.
        f.pass(12);
        f.launch(sales);
        f.showComponent();
        EXPECT_EQ(f.running("real"), "fixed");
    }
    // A device clock moved forward during a run ends no cool-down: the game's clock goes on
    // from the device time read at launch.
    {
        SteppedClock clock;
        SalesFixture f;
        const std::vector<std::string> sales = {sale("a", "virtual", {}, 1, 48)};
        {
            ServerController firstRun(clock);
            f.gameSource = [&firstRun] { return firstRun.serverTime(); };
            f.launch(sales);
            f.showComponent();
            ASSERT_EQ(f.running("virtual"), "a");
            // The clock source holds a reference to firstRun, so the controller must go before
            // firstRun leaves its scope.
            f.controller.reset();
        }
        // Both clocks move together, as in a real pause of two hours. The sale of 1 hour is over
        // and 46 hours of its cool-down remain.
        clock.device += 2 * HOUR;
        clock.monotonic += 2 * HOUR;
        ServerController secondRun(clock);
        f.gameSource = [&secondRun] { return secondRun.serverTime(); };
        f.launch(sales);
        ASSERT_EQ(f.record("virtual")->getSaleIdent(), std::nullopt) << "ended across the restart";
        // The device clock jumps 120 hours ahead, well past the cool-down, while the counter gives
        // one minute. The game clock must follow the counter and stay at about T0 + 2 h.
        clock.device += 5 * 24 * HOUR;
        clock.monotonic += 60000;
        f.showComponent();
        EXPECT_EQ(f.running("virtual"), std::nullopt);
        // The controller goes first here too: secondRun is declared after the fixture and so is
        // destroyed before it.
        f.controller.reset();
    }
}

// Records what is queued; names in `atlases` and `textures` count as loaded once the load ends.
class QueueLoader : public IAssetLoader {
public:
    // The function has to return a reference and there is no manager to return, so a call ends the
    // test run at once.
    AssetManager& core() override { std::abort(); }
    const Value* getObject(std::string_view) const override { return nullptr; }
    const std::string* getXML(std::string_view) const override { return nullptr; }
    TexturePtr getTexture(std::string_view) const override { return nullptr; }
    std::vector<TexturePtr> getTextures(std::string_view) const override { return {}; }
    const AssetManager::Bytes* getByteArray(std::string_view) const override { return nullptr; }
    std::shared_ptr<const TextureAtlas> getTextureAtlas(std::string_view) const override { return nullptr; }
    void removeTexture(std::string_view, bool) override {}
    void removeObject(std::string_view) override {}
    void init() override {}
    // Paths are noted in the order they arrive and nothing is fetched. The getters above stay
    // empty, which is how the load comes to count as failed.
    void addToQueue(bool, const std::vector<std::string>& paths) override { queued.insert(queued.end(), paths.begin(), paths.end()); }
    std::string enqueueWithName(bool, const std::string&, std::optional<std::string>, std::optional<TextureOptions>, bool,
                                std::string) override {
        return {};
    }
    // Counts the request without announcing an end. The test sends "loadingComplete" itself and so
    // can look at the state in between.
    void loadQueue(std::vector<AssetQueueElement>) override { ++loads; }
    std::shared_ptr<ISoundSource> getSoundInst(std::string_view, std::optional<std::string>) override { return nullptr; }
    std::vector<std::string> getFilesInDirectory(const std::string&) override { return {}; }

    std::vector<std::string> queued;
    int loads = 0;
};

TEST(SaleController, ResourcesAreQueuedUnderTheShareRootAndAFailedLoadOpensNothing) {
    // Declared before the fixture, which keeps a pointer to it, so that it outlives the fixture.
    QueueLoader loader;
    SalesFixture f;
    f.loader = &loader;
    f.launch({sale("pics", "real", R"("atlasesName": ["sale_atlas"], "animationAtlasesName": ["sale_anim"])")});
    f.showComponent();
    ASSERT_EQ(f.running("real"), "pics");
    // An atlas brings its texture and an .xml, an animation atlas its texture and a _config.json,
    // all under share/gui/.
    EXPECT_EQ(loader.queued, (std::vector<std::string>{"share/gui/sale_atlas.atf", "share/gui/sale_atlas.xml",
                                                        "share/gui/sale_anim.atf", "share/gui/sale_anim_config.json"}));
    EXPECT_EQ(loader.loads, 1);
    // The sale runs already, but it is not ready to show while its pictures are outstanding.
    EXPECT_FALSE(f.controller->checkSaleItemForReadyToShowByType("real"));
    // Says that the load is over although no texture can be found, so the controller has to look
    // for the files and not trust the event alone.
    loader.dispatchEventWith("loadingComplete");
    f.frame(2);
    EXPECT_TRUE(f.shown.empty()) << "the files did not load: started, without a window";
    EXPECT_EQ(f.running("real"), "pics");
}

TEST(SaleController, BadSaleDataIsLeftOutWithAWarning) {
    test::LogCapture log;
    SalesFixture f;
    // The saved record points to a sale that is not in the list below, with a cool-down end far in
    // the future. If that were kept, no real sale could start.
    f.user.getSaleCollection().readExternal(Value::parseJson(
        R"({"userSales": [{"saleType": "real", "saleIdent": "removed_sale", "backgroundIdent": "bg", "startSaleTime": 5,
                            "finishCoolDownTime": 99999999999999}]})"));
    const std::string noDuration = R"({"ident": "no_duration", "saleType": "real", "cooldown_hours": 1, "amount_of_discount": 5})";
    const std::string noType = R"({"ident": "no_type", "duration": 1, "cooldown_hours": 1, "amount_of_discount": 5})";
    // Two sales lack a required field and two name files outside the plain form. "ok" has an
    // unknown key and an unknown trigger, which cost it a warning and that trigger but not its
    // place.
    f.launch({noDuration, noType, sale("path", "real", R"("atlasesName": ["../../etc/secret"])"),
              sale("abs", "real", R"("animationAtlasesName": ["/abs"])"),
              sale("ok", "real", R"("unknownKey": 1, "triggers": [{"type": "nonsense", "value": 1},
                                    {"type": "openComponent", "value": "component_map_travel"}])")});
    EXPECT_TRUE(log.contains("sale no_duration left out: no duration"));
    EXPECT_TRUE(log.contains("sale no_type left out: no saleType"));
    EXPECT_TRUE(log.contains("sale path left out"));
    EXPECT_TRUE(log.contains("sale abs left out"));
    EXPECT_TRUE(log.contains("'unknownKey' not found on wsp::SalePrototype"));
    ASSERT_EQ(f.controller->sales().size(), 1u);
    EXPECT_EQ(f.item("ok")->triggers().size(), 1u) << "a trigger of no kind makes nothing";
    const auto record = f.record("real");
    EXPECT_EQ(record->getSaleIdent(), std::nullopt) << "the saved sale is gone";
    EXPECT_EQ(record->getBackgroundIdent(), std::nullopt);
    EXPECT_EQ(record->getFinishCoolDownTime(), 0) << "its cool-down goes with it";
    f.showComponent();
    // The sale starts through its remaining trigger, which also proves that the old cool-down no
    // longer holds the kind back.
    EXPECT_EQ(f.running("real"), "ok");
}

TEST(SaleController, PlainAssetNames) {
    // Underscores, hyphens and single dots inside a name are allowed.
    for (const char* good : {"sale_atlas", "a-b.c"}) EXPECT_TRUE(SaleController::isPlainAssetName(good)) << good;
    // Refused are the empty name, both kinds of slash, a colon, and two dots in a row even within
    // a name such as "x..y", so a name cannot lead out of its folder.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "/abs", "C:x", "x..y"}) EXPECT_FALSE(SaleController::isPlainAssetName(bad)) << bad;
}

} // namespace
} // namespace wsp
