// The hard-update prize window over a plain layout: without its picture it still pays, one press
// asks for one reward, and the owed flag goes only when the save holding the prize is written.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ServiceWindowsFixture.h"
#include "data/user/IUserController.h"
#include "platform/files/Files.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/Drain.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"
#include "service_windows/IHardUpdateController.h"
#include "service_windows/PrizeForHardUpdateComponentController.h"
#include "service_windows/PrizeForHardUpdateComponentViewer.h"

namespace wsp::test {
namespace {

constexpr const char* KEY = "component_prize_for_hard_update";
constexpr const char* TAKE_REWARD = "component_take_reward";
constexpr const char* OWED = "need_to_give_prize_for_hard_update";
using Viewer = PrizeForHardUpdateComponentViewer;
using Controller = PrizeForHardUpdateComponentController;

// Saves are written when the test says so.
struct Users : IUserController {
    void saveUser() override { ++saves; }
    // Counts in the same total as saveUser, so saves shows that a press asked once whichever way
    // was used. The completion is kept, not run, which leaves a moment to check the state before
    // the write.
    void saveUserAndThen(std::function<void()> written) override {
        ++saves;
        pending.push_back(std::move(written));
    }
    void deleteUser(std::function<void()>, std::function<void()>) override {}
    std::array<std::int32_t, 2> changeGodMoney(std::string_view, std::int32_t, bool) override { return {0, 0}; }
    void addUnlimLifeTimer(double) override {}
    double calcTimeForNextLife() override { return 0; }
    void checkLives() override {}
    // The list is emptied before the completions run. One that asks for another save then adds to
    // the fresh list and does not disturb the loop; it waits for the next writeAll.
    void writeAll() {
        for (auto& done : std::exchange(pending, {})) done();
    }
    int saves = 0;
    std::vector<std::function<void()>> pending;
};

struct Freed : IHardUpdateController {
    void check() override {}
    void tryToShow() override {}
    void disposeResources() override { ++disposals; }
    int disposals = 0;
};

struct Prize : ServiceWindows {
    // The frame is 300 by 150 and the picture 600 by 300, so fitting the picture halves it to a
    // width of 300. Without the texture the frame has to stay empty while the rest works.
    explicit Prize(bool picture) {
        f.addLayout(KEY, anchorLayout(R"({"type":"text","name":"_cashCount","params":{"font":"test_font","width":100,"height":40}},
            {"type":"layoutGroup","name":"_imageContainer","params":{"width":300,"height":150}},
            {"type":"containerButton","name":"_getPrize","children":[{"type":"quad","name":"face","params":{"width":200,"height":60}}]})"));
        if (picture) f.loader.core().addTexture("hard_update_bg", Texture::withSize(600, 300));
        // The debt is recorded before the window is shown, so the later change from 1 to 0 can
        // come only from the payment.
        config.set(OWED, 1);
        add<Controller, Viewer>(
            KEY, 20005,
            [this](Viewer& v, IBaseController* p) {
                Controller::Services s;
                s.config = &config;
                s.amount = 200;
                s.users = &users;
                s.hardUpdate = [this]() -> IHardUpdateController* { return &freed; };
                return std::make_shared<Controller>(v, p, s);
            },
            [](const ComponentViewerArgs& a) { return std::make_shared<Viewer>(a); }, true);
        // A plain window takes the place of the real take-reward one. It does nothing by itself,
        // so a test reads its parameters and ends the flight by hand.
        f.add(TAKE_REWARD, 30000, true);
        init();
        f.manager.show(KEY);
        f.tick();
    }
    std::shared_ptr<Viewer> view() { return std::dynamic_pointer_cast<Viewer>(f.manager.takeComponent(KEY)); }
    // The event goes straight to the button and not through a touch, so the take-reward window
    // lying above cannot swallow the second press. Refusing it is left to the prize window.
    void press() { view()->getPrize()->dispatchEventWith(Button::TRIGGERED); }
    // The take-reward window's completion, as its flight ends.
    void flightEnds() {
        f.controller(TAKE_REWARD)->additionalControllerParams["callback"].call();
        f.manager.hide(TAKE_REWARD);
    }

    // The folder is declared before the store that opens files in it, so it is created first and
    // outlives the store.
    testing::TempFolder folder;
    KeyValueStore config{folder.path(), "WPDConfig"};
    Users users;
    Freed freed;
};

TEST(PrizeForHardUpdateWindow, PaysOnceAndClearsTheFlagOnlyWhenThePaidProfileIsWritten) {
    for (bool picture : {true, false}) {
        SCOPED_TRACE(picture ? "with its picture" : "without its picture");
        Prize p(picture);
        ASSERT_TRUE(p.f.manager.isOpened(KEY));
        EXPECT_EQ(p.view()->cashCount()->text(), "200");
        ASSERT_EQ(p.view()->imageContainer()->numChildren(), picture ? 1 : 0);
        if (picture) {
            EXPECT_DOUBLE_EQ(p.view()->imageContainer()->getChildAt(0)->width(), 300) << "as wide as its frame";
        }

        p.press();
        // Pressed again before anything is written or closed, the moment at which a second reward
        // could be asked for.
        p.press();
        ASSERT_TRUE(p.f.manager.isOpened(TAKE_REWARD));
        const Value params = p.f.controller(TAKE_REWARD)->additionalControllerParams;
        EXPECT_EQ(params["saveProcessType"].asString(), "take_save_and_show_after_fly");
        ASSERT_EQ(params["rewards"].size(), 1u);
        EXPECT_EQ(params["rewards"][0]["type"].asString(), "cash");
        EXPECT_EQ(params["rewards"][0]["value"].asInt(), 200);
        EXPECT_EQ(p.users.saves, 1) << "a second press asks for nothing";
        EXPECT_EQ(p.config.get(OWED).asNumber(), 1) << "not before the save is on disk";
        // Runs the held completion, which stands for the profile having reached the disk. If the
        // flag went earlier, a stop between the two would lose the prize.
        p.users.writeAll();
        EXPECT_EQ(p.config.get(OWED).asNumber(), 0);
        // The store's own writes must finish before a second store opens the same folder, or it
        // could read the older value.
        EXPECT_EQ(p.config.waitForWrites(), "");
        // A new store reads from the files and not from the first one's memory. The fallback of -1
        // makes a missing flag fail the check, where a fallback of 0 would hide it.
        KeyValueStore again(p.folder.path(), "WPDConfig");
        EXPECT_EQ(again.get(OWED).asNumber(-1), 0) << "flushed";

        // The window is expected to stay until the flight is over; its end must close it and free
        // the resources once, without asking for another save.
        p.flightEnds();
        EXPECT_FALSE(p.f.manager.isOpened(KEY));
        EXPECT_EQ(p.freed.disposals, 1);
        EXPECT_EQ(p.users.saves, 1) << "the save asked at the press covers the end";
        EXPECT_EQ(p.view()->imageContainer()->numChildren(), 0) << "the hide empties the frame";
    }
}

} // namespace
} // namespace wsp::test
