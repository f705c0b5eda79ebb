// The gift for a new version over the generated pack, in process: the platform's start records
// that one is owed, the map screen preloads its picture and offers it once the map has opened, and
// the take-reward window pays it. The owed flag goes only once the paid profile is on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/MobileApplication.h"
#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"
#include "service_windows/PrizeForHardUpdateComponentViewer.h"

namespace wsp {
namespace {

using namespace realpack;

constexpr const char* PRIZE = "component_prize_for_hard_update";
constexpr const char* OWED = "need_to_give_prize_for_hard_update";

struct Prize {
    Prize(const char* name, const char* storedVersion, bool owedBefore, int won) : start(true, name) {
        if (storedVersion != nullptr) start.config->set("rewarded_client_version", storedVersion);
        if (owedBefore) start.config->set(OWED, 1);
        // What the platform application does at every start, before the game's.
        MobileApplication::checkClientVersionForGivePrize(*start.config, "0.1.0");
        wonLevels(start.storage, won);
        start.runner->start();
    }
    ComponentManager& manager() { return start.runner->componentManager(); }
    UserData& user() { return dynamic_cast<UserData&>(start.runner->systemController()->systemData()->god()); }
    std::shared_ptr<PrizeForHardUpdateComponentViewer> window() {
        return std::dynamic_pointer_cast<PrizeForHardUpdateComponentViewer>(manager().takeComponent(PRIZE));
    }
    // Until the map has opened and had time for its checks (and any scenario for its end).
    bool mapOpened() {
        if (!start.tickUntilScreenDown()) return false;
        const bool opened = start.tickUntil([&] { return manager().isOpened(PRIZE); }, 900);
        return opened || manager().isOpened("component_map_travel");
    }
    double owed() const { return start.config->get(OWED).asNumber(-1); }
    double savedCash() const { return readJson(start.storage / "state")["cash"]["value"].asNumber(); }

    RealPackStart start;
};

TEST(RealPackHardUpdatePrize, OnlyAnUpdateOverAPlayerWithTwoWonLevelsIsOfferedThePrize) {
    struct Case {
        const char* what;
        const char* stored;
        bool owedBefore;
        int won;
        bool offered;
        double owedAfter; // -1: never written
    };
    for (const Case& c : {Case{"a first install", nullptr, false, 5, false, -1}, Case{"the same version again", "0.1.0", false, 5, false, -1},
                          Case{"an update with one won level", "0.0.9", false, 1, false, 0}}) {
        Prize p("hard_update_none", c.stored, c.owedBefore, c.won);
        ASSERT_TRUE(p.mapOpened()) << c.what;
        for (int i = 0; i < 120; ++i) p.start.tick();
        EXPECT_EQ(p.manager().isOpened(PRIZE), c.offered) << c.what;
        EXPECT_EQ(p.owed(), c.owedAfter) << c.what;
        EXPECT_EQ(p.start.config->get("rewarded_client_version").asString(), "0.1.0") << c.what;
        // Owed at the map's load, the picture came with it.
        EXPECT_EQ(p.start.runner->loader().getTexture("hard_update_bg") != nullptr, c.owedAfter == 0) << c.what;
    }
}

TEST(RealPackHardUpdatePrize, TwoUpdatesGiveOnePrizePaidOnceAndClearedOnlyWhenSaved) {
    // Updated twice before the map was opened: the flag is a mark, not a count.
    Prize p("hard_update_paid", "0.0.8", true, 5);
    ASSERT_TRUE(p.mapOpened());
    ASSERT_TRUE(p.manager().isOpened(PRIZE));
    ASSERT_TRUE(p.window());
    EXPECT_EQ(p.window()->cashCount()->text(), "200");
    ASSERT_NE(p.start.runner->loader().getTexture("hard_update_bg"), nullptr) << "preloaded with the map";
    EXPECT_EQ(p.window()->imageContainer()->numChildren(), 1);
    const double cash = p.user().getCash().getValue();

    p.window()->getPrize()->dispatchEventWith(Button::TRIGGERED);
    EXPECT_TRUE(p.manager().isOpened("component_take_reward"));
    EXPECT_EQ(p.user().getCash().getValue(), cash + 200);
    EXPECT_EQ(p.owed(), 1) << "the paid profile is not on disk yet";
    // A second press during the flight does nothing.
    p.window()->getPrize()->dispatchEventWith(Button::TRIGGERED);
    // The player taps the reward away.
    for (int i = 0; i < 30; ++i) p.start.tick();
    p.manager().takeComponent("component_take_reward")->dispatchEventWith("take_reward");

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while ((p.manager().isOpened(PRIZE) || p.owed() != 0) && std::chrono::steady_clock::now() < deadline) {
        p.start.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(p.manager().isOpened(PRIZE));
    EXPECT_EQ(p.owed(), 0);
    EXPECT_EQ(p.savedCash(), cash + 200) << "the flag went after the paid profile reached the disk";
    EXPECT_EQ(p.user().getCash().getValue(), cash + 200) << "paid once";
    EXPECT_FALSE(p.start.runner->loader().getTexture("hard_update_bg")) << "the picture is freed";
    KeyValueStore again(p.start.storage, "WPDConfig");
    EXPECT_EQ(again.get(OWED).asNumber(-1), 0) << "flushed";
}

} // namespace
} // namespace wsp
