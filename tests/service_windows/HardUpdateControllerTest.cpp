// The hard-update prize's decisions over the owed flag in "WPDConfig": what counts as owed, what
// the map's load queues, and who is too early for a prize.
#include <gtest/gtest.h>

#include "core/components/ComponentFixture.h"
#include "platform/files/Files.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/Drain.h"
#include "service_windows/HardUpdateController.h"

namespace wsp::test {
namespace {

// These tests build a controller over a real key-value store in a temporary folder, then call
// check for the map's load and tryToShow for the window. Outcomes are read from outside the
// controller: the length of the loader's queue, the window's open state in the component manager,
// and the flag left in the store. The store, loader and manager belong to the fixture, so
// controllers made from one fixture share them.
constexpr const char* OWED = "need_to_give_prize_for_hard_update";
constexpr const char* WINDOW = "component_prize_for_hard_update";

struct HardUpdate {
    HardUpdate() {
        f.add(WINDOW, 20005, true);
        f.initManager();
    }
    HardUpdateController make() {
        HardUpdateController::Services s;
        s.config = &config;
        s.loader = &f.loader;
        s.components = &f.manager;
        s.share = "share/";
        // Read through the fixture at each call, so a test can change completed after the
        // controller is built. The fixture must outlive the controller.
        s.completedLevelCount = [this] { return completed; };
        return HardUpdateController(nullptr, s);
    }
    std::size_t queued() { return f.loader.core().queue().size(); }

    ComponentFixture f;
    testing::TempFolder folder;
    // Declared after folder because its path is needed to construct the store.
    KeyValueStore config{folder.path(), "WPDConfig"};
    std::int32_t completed = 5;
};

TEST(HardUpdateController, OnlyANumberAboveZeroIsAPrizeOwed) {
    struct Case {
        const char* what;
        Value stored;
        bool owed;
    };
    for (const Case& c : {Case{"absent", Value(), false}, Case{"one", Value(1), true}, Case{"zero", Value(0), false},
                          Case{"negative", Value(-2), false}, Case{"text", Value("1"), false}, Case{"a list", Value::array({1}), false}}) {
        HardUpdate h;
        // The absent case leaves the key unwritten instead of storing a null.
        if (!c.stored.isNull()) h.config.set(OWED, c.stored);
        HardUpdateController controller = h.make();
        controller.check();
        // Fatal on a mismatch, because front() below needs a non-empty queue.
        ASSERT_EQ(h.queued(), c.owed ? 1u : 0u) << c.what;
        if (c.owed) {
            EXPECT_EQ(h.f.loader.core().queue().front().url, "share/images/hard_update_bg.atf");
        }
        controller.tryToShow();
        EXPECT_EQ(h.f.manager.isOpened(WINDOW), c.owed) << c.what;
    }
}

TEST(HardUpdateController, APlayerWithFewerThanTwoWonLevelsLosesThePrizeUntilTheNextUpdate) {
    HardUpdate h;
    h.config.set(OWED, 1);
    h.completed = 1;
    HardUpdateController controller = h.make();
    controller.tryToShow();
    EXPECT_FALSE(h.f.manager.isOpened(WINDOW));
    EXPECT_EQ(h.config.get(OWED).asNumber(-1), 0);
    // A second won level later brings nothing, nor does the next map's load.
    h.completed = 2;
    // Two levels are enough now, so only the stored 0 keeps the queue empty.
    controller.check();
    controller.tryToShow();
    EXPECT_EQ(h.queued(), 0u);
    EXPECT_FALSE(h.f.manager.isOpened(WINDOW));
}

TEST(HardUpdateController, DisposingFreesThePicture) {
    HardUpdate h;
    h.f.loader.core().addTexture("hard_update_bg", Texture::withSize(48, 24));
    h.make().disposeResources();
    EXPECT_FALSE(h.f.loader.getTexture("hard_update_bg"));
    // The texture is already gone, so this covers disposal with nothing to free.
    h.make().disposeResources();
}

} // namespace
} // namespace wsp::test
