// The bank window in the running game over the generated pack: without store products it sends
// the player to the no-internet window, which the back key closes together with the bank.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/BackKey.h"
#include "app/MapShotRun.h"
#include "app/RealPackFixture.h"
#include "core/components/ComponentManager.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

constexpr const char* BANK = "component_new_bank";

TEST(RealPackBank, TheBackKeyLeavesTheNoInternetWindowAndTheBankWithIt) {
    MapShotRun run("bank_offline", 1024, 650);
    ASSERT_TRUE(run.mapSettled());
    ComponentManager& m = run.manager();
    m.show(BANK);
    ASSERT_TRUE(run.start->tickUntil([&] { return m.isOpened("component_no_internet"); }, 300)) << "no store, no products";
    run.ticks(60);
    EXPECT_FALSE(m.isOpened("component_main_life")) << "the map's HUD makes room for the bank";
    BaseComponentViewer* top = BackKey::topWindow(*run.start->runner);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->componentName(), "component_no_internet");
    Button* out = BackKey::wayOut(*top);
    ASSERT_NE(out, nullptr) << "the back key finds the window's way out";
    out->dispatchEventWith(Button::TRIGGERED);
    EXPECT_TRUE(run.start->tickUntil([&] { return !m.isOpened("component_no_internet") && !m.isOpened(BANK); }, 120));
    EXPECT_TRUE(run.start->tickUntil([&] { return m.isOpened("component_main_life"); }, 120)) << "the HUD is back";
}

} // namespace
} // namespace wsp
