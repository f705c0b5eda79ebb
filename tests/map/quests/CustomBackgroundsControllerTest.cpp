/*
 * Checks which background picture the controller picks for the player's quest progress and how it
 * gets into the texture named bg_1. Real PNG files in a temporary folder are read through a real
 * asset loader, and a hand-stepped scheduler moves the loading on. A map load picks by progress,
 * while a tapped quest brings in its own picture until the next map load. A picture is recognised
 * by its width alone, and a failed or refused load has to leave the old one in place.
 */
#include "map/quests/CustomBackgroundsController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "core/assets/DesktopAssetLoader.h"
#include "core/support/LogCapture.h"
#include "map/MapModuleUserData.h"
#include "platform/anim/Scheduler.h"
#include "platform/render/PngIO.h"
#include "platform/texture/Texture.h"

namespace wsp::test {
namespace {

namespace fs = std::filesystem;

// The controller over a real loader reading a temporary application folder that holds the
// pictures bg_01, bg_2, bg_3 and bg_4 (each its own width, so a test can tell them apart).
struct BackgroundsWorld {
    // The pairs are one flat list, quest ident then picture ident, in turns: by default q1 goes
    // with bg_2 and q2 with bg_3.
    explicit BackgroundsWorld(const std::string& questsJson, std::vector<std::string> pairs = {"q1", "bg_2", "q2", "bg_3"})
        : config(std::move(pairs)) {
        root = fs::temp_directory_path() /
               ("wsp_backgrounds_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Process id and test name make the folder unique between tests, but worlds in the same
        // test share it, so they must live one after another. Anything left by an aborted run is
        // removed first.
        fs::remove_all(root);
        fs::create_directories(root / "app/share/backgrounds");
        fs::create_directories(root / "storage");
        const std::pair<const char*, int> pictures[] = {{"bg_01", 10}, {"bg_2", 20}, {"bg_3", 30}, {"bg_4", 40}};
        for (const auto& [name, width] : pictures) {
            // Width x 4 rows x 4 bytes per pixel: bg_2 with its width of 20 takes 320 bytes.
            PixelImage image{width, 4, std::vector<std::uint8_t>(static_cast<std::size_t>(width * 4 * 4), 200)};
            savePng(image, (root / "app/share/backgrounds" / (std::string(name) + ".png")).string());
        }
        loader = std::make_unique<DesktopAssetLoader>(scheduler, nullptr, Folders(root / "app", root / "storage"));
        user.readExternal(Value::parseJson(R"({"questsCollectionData": {"userQuests": )" + questsJson + "}}"));
        CustomBackgroundsController::Services s;
        // The services are bare pointers into this struct, so the world has to outlive the
        // controller.
        s.user = &user;
        s.backgroundsConfig = &config;
        s.loader = loader.get();
        s.share = "share/";
        controller = std::make_unique<CustomBackgroundsController>(nullptr, std::move(s));
    }
    ~BackgroundsWorld() {
        // The controller goes first because it holds a pointer to the loader, and the files go
        // last, when nothing reads them any more.
        controller.reset();
        loader.reset();
        fs::remove_all(root);
    }
    // The map load that follows starts the queue.
    void mapLoad() {
        controller->handleMapLoadingStart();
        loader->loadQueue();
        run();
    }
    // Thirty frames, half a second of scheduler time, for a started load to finish.
    void run() {
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(1.0 / 60);
    }
    // The width of "bg_1", 0 without one.
    double shown() const {
        TexturePtr texture = loader->getTexture("bg_1");
        return texture ? texture->width() : 0;
    }

    fs::path root;
    std::vector<std::string> config;
    Scheduler scheduler;
    std::unique_ptr<DesktopAssetLoader> loader;
    MapModuleUserData user;
    std::unique_ptr<CustomBackgroundsController> controller;
    LogCapture logs;
};

TEST(CustomBackgrounds, TheLatestCompletedQuestWithAPairDecides) {
    struct Case {
        const char* name;
        const char* quests;
        std::vector<std::string> pairs;
        // In the second case the order in the profile decides, not the order of the pairs: q1
        // stands after q2 there, so bg_2 wins although bg_3 is the later pair. The order of the
        // pairs counts only within one quest, and bg_01 is the answer when nothing matches.
        const char* expected;
    } cases[] = {
        {"no completed quest with a pair", R"([{"ident": "q1", "state": "uncompleted"}, {"ident": "x", "state": "completed"}])",
         {"q1", "bg_2"}, "bg_01"},
        {"the later quest in the profile wins", R"([{"ident": "q2", "state": "completed"}, {"ident": "q1", "state": "completed"}])",
         {"q1", "bg_2", "q2", "bg_3"}, "bg_2"},
        {"one quest's later pair wins", R"([{"ident": "q1", "state": "completed"}])", {"q1", "bg_2", "q1", "bg_3"}, "bg_3"},
        {"empty configuration", R"([{"ident": "q1", "state": "completed"}])", {}, "bg_01"},
        {"a dangling quest ident without its picture", R"([{"ident": "q1", "state": "completed"}])", {"q1"}, "bg_01"},
    };
    for (const Case& c : cases) {
        BackgroundsWorld w(c.quests, c.pairs);
        EXPECT_EQ(w.controller->calculateActualGameBgIdent(), c.expected) << c.name;
    }
}

TEST(CustomBackgrounds, MapLoadsAndTapsSwapTheLoadedPictureIntoBg1) {
    BackgroundsWorld w(R"([{"ident": "q1", "state": "completed"}, {"ident": "q2", "state": "uncompleted"}])");
    w.mapLoad();
    EXPECT_EQ(w.shown(), 20);
    EXPECT_EQ(w.controller->lastBackground(), "bg_2");
    // The tapped quest's picture wins until the next map load, which goes back to the progress.
    w.controller->handleQuestTriggered("q2");
    w.run();
    EXPECT_EQ(w.shown(), 30);
    w.mapLoad();
    EXPECT_EQ(w.shown(), 20);
    // A quest without a pair shows the progress picture: already shown, nothing is queued.
    w.controller->handleQuestTriggered("q9");
    EXPECT_TRUE(w.loader->core().queue().empty());
    EXPECT_EQ(w.controller->lastBackground(), "bg_2");
}

TEST(CustomBackgrounds, AFailedLoadKeepsBg1AndTheNextLoadTriesAgain) {
    BackgroundsWorld w(R"([{"ident": "q1", "state": "completed"}, {"ident": "q2", "state": "uncompleted"}])",
                       {"q1", "bg_2", "q2", "bg_missing"});
    w.mapLoad();
    ASSERT_EQ(w.shown(), 20);
    // bg_missing has no file yet, so this load fails.
    w.controller->handleQuestTriggered("q2");
    w.run();
    EXPECT_EQ(w.shown(), 20) << "the old background stays";
    EXPECT_EQ(w.controller->lastBackground(), "bg_2");
    // The pending ident has to be cleared on failure as well; if it stayed, the second tap could
    // be taken for a load still under way.
    EXPECT_EQ(w.controller->loadingBackground(), "");
    EXPECT_TRUE(std::any_of(w.logs.lines().begin(), w.logs.lines().end(),
                            [](const std::string& line) { return line.find("background not loaded") != std::string::npos; }));
    // The file arrives (a data update): the same tap loads it now.
    PixelImage image{50, 4, std::vector<std::uint8_t>(50 * 4 * 4, 100)};
    // The width of 50 differs from all the pictures of the world, so the last check can only pass
    // with this file.
    savePng(image, (w.root / "app/share/backgrounds/bg_missing.png").string());
    w.controller->handleQuestTriggered("q2");
    w.run();
    EXPECT_EQ(w.shown(), 50);
}

TEST(CustomBackgrounds, AnUnsafeIdentIsNeverQueued) {
    // An ident becomes part of a file path, so a step up, a space, a slash and an empty text are
    // all refused. The tap would load a well-formed ident even though q1 is not completed, so the
    // empty queue comes from the ident itself.
    for (const char* bad : {"../state", "bg 2", "bg/2", ""}) {
        BackgroundsWorld w(R"([{"ident": "q1", "state": "uncompleted"}])", {"q1", bad});
        w.controller->handleQuestTriggered("q1");
        EXPECT_TRUE(w.loader->core().queue().empty()) << bad;
        EXPECT_EQ(w.controller->loadingBackground(), "") << bad;
    }
}

} // namespace
} // namespace wsp::test
