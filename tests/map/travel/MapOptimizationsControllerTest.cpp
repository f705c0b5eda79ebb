/*
 * Checks how map items get their animation atlases as quests progress. For a map part the
 * controller picks one atlas per item, queues the files of the atlases it lacks, and builds
 * libraries once these are in the loader. The calls go in that order: calculateActualAtlases,
 * tryReloadAssets, the load, then onAssetsLoaded. No real files are read: the load helper puts the
 * finished objects into the loader, and the queue is inspected as a list of URLs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ModelAccessLevel.h"
#include "core/animation/AnimationFixture.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/support/LogCapture.h"
#include "map/MapItemPrototype.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/UserQuestData.h"
#include "map/travel/MapOptimizationsController.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

using test::AnimationFixture;
using test::libraryJson;
using test::LogCapture;

struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The atlases in these tests share this one movie, so a library is told apart by its bundle name
// or its address, not by its content. The id matches the items' "animation".
const char* kMovie = R"({"id":"house","layers":[{"name":"body","keyframes":[{"index":0,"duration":2,"ref":"dot","label":"Idle_0"}]}]})";

class MapOptimizationsControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first three items state "no quest needed" in three ways: key missing, empty string
        // and null. The quest "gone" is never given to the user, so that stage cannot apply.
        // "ghost" has no stage without a quest and starts with no atlas, and the atlas name of
        // "bad" contains a path, which is refused.
        map.readExternal(Value::parseJson(R"({"ident": "m", "mapItems": [
            {"ident": "well", "animation": "house", "optimizations": [{"atlas": "A"}, {"quest": "q", "atlas": "B"}]},
            {"ident": "bench", "animation": "house", "optimizations": [{"quest": "", "atlas": "A"}, {"quest": "q", "atlas": "B"}]},
            {"ident": "tree", "animation": "house", "optimizations": [{"quest": null, "atlas": "C"}, {"quest": "gone", "atlas": "B"}]},
            {"ident": "ghost", "animation": "house", "optimizations": [{"quest": "q", "atlas": "B"}]},
            {"ident": "bad", "animation": "house", "optimizations": [{"atlas": "../secret"}]}]})"));
    }
    void setQuest(const std::string& ident, const std::string& state) {
        auto quest = std::make_shared<UserQuestData>();
        quest->m_ident(Access::key(), ident);
        quest->m_state(Access::key(), state);
        user.getQuestsCollection().push(Access::key(), quest);
    }
    // What a loaded queue leaves in the loader for one atlas.
    void load(const std::string& atlas) {
        // A library needs both entries: the description under the atlas name plus "_config", and
        // the texture under the bare name.
        fixture.loader.core().addObject(atlas + "_config", Value::parseJson(libraryJson(kMovie)));
        fixture.loader.core().addTexture(atlas, Texture::withSize(64, 64));
    }
    std::vector<std::string> queued() {
        std::vector<std::string> urls;
        for (const auto& element : fixture.loader.core().queue()) urls.push_back(element.url);
        return urls;
    }
    void clearQueue() { fixture.loader.core().purgeQueue(); }

    AnimationFixture fixture;
    MapModuleUserData user;
    MapPartPrototype map;
    // Holds on to the loader and the user declared above, so it comes last and is destroyed first.
    // "share/" is the prefix of the queued URLs.
    MapOptimizationsController controller{nullptr, fixture.loader, user, "share/"};
};

TEST_F(MapOptimizationsControllerTest, TheLastApplyingStageWinsAndOneAtlasIsQueuedOnceForItsItems) {
    // Capturing starts before the first call so that the refusal of the bad atlas name is caught
    // whichever step logs it.
    LogCapture log;
    controller.calculateActualAtlases(map);
    EXPECT_EQ(controller.actualLibraries(), std::vector<std::string>({"A", "C"}));
    EXPECT_TRUE(controller.tryReloadAssets(true));
    // "ghost" is not listed, because it had no atlas before and has none now.
    EXPECT_EQ(controller.changedMapItemsList, std::vector<std::string>({"well", "bench", "tree"}));
    EXPECT_EQ(queued(), std::vector<std::string>({"share/map/animations/A.atf", "share/map/animations/A_config.json",
                                                  "share/map/animations/C.atf", "share/map/animations/C_config.json"}));
    bool refused = false;
    for (const auto& line : log.lines()) refused = refused || line.find("../secret") != std::string::npos;
    EXPECT_TRUE(refused);
    load("A");
    load("C");
    controller.onAssetsLoaded();
    ASSERT_NE(controller.getLibraryForItem("well"), nullptr);
    // The addresses are compared: two items on one atlas share a single library.
    EXPECT_EQ(controller.getLibraryForItem("well"), controller.getLibraryForItem("bench"));
    EXPECT_EQ(controller.getLibraryForItem("tree")->bundleName(), "C");
    // No stage applies, or the name was refused: no library.
    EXPECT_EQ(controller.getLibraryForItem("ghost"), nullptr);
    EXPECT_EQ(controller.getLibraryForItem("bad"), nullptr);
    EXPECT_EQ(controller.getLibraryForItem("nobody"), nullptr);
    controller.attachLibraries(map);
    EXPECT_EQ(map.getMapItemByIdent("well")->libraryAsset(), controller.getLibraryForItem("well"));
    EXPECT_EQ(map.getMapItemByIdent("ghost")->libraryAsset(), nullptr);
}

TEST_F(MapOptimizationsControllerTest, AtoBOnceTheQuestIsCompleted) {
    controller.calculateActualAtlases(map);
    controller.tryReloadAssets(true);
    load("A");
    load("C");
    controller.onAssetsLoaded();
    auto oldA = controller.getLibraryForItem("well");
    // Emptied so that the later checks see just what the second round queues.
    clearQueue();

    // A quest that is present but not completed leaves its stage out. The choice stays at A and C,
    // so there is nothing to reload and the list of changed items is emptied.
    setQuest("q", "uncompleted");
    controller.calculateActualAtlases(map);
    EXPECT_FALSE(controller.tryReloadAssets(false));
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(controller.changedMapItemsList.empty());

    user.getQuestsCollection().getById("q")->m_state(Access::key(), std::string("completed"));
    LogCapture log;
    controller.calculateActualAtlases(map);
    EXPECT_EQ(controller.actualLibraries(), std::vector<std::string>({"B", "C"}));
    EXPECT_TRUE(controller.tryReloadAssets(false));
    // "well" and "bench" move from A to B and "ghost" gets its first atlas, while "tree" stays on
    // C and is left out.
    EXPECT_EQ(controller.changedMapItemsList, std::vector<std::string>({"well", "bench", "ghost"}));
    EXPECT_EQ(queued(), std::vector<std::string>({"share/map/animations/B.atf", "share/map/animations/B_config.json"}));
    // A is gone from the loader; C, still needed, is neither queued nor listed.
    EXPECT_EQ(fixture.loader.getObject("A_config"), nullptr);
    EXPECT_NE(fixture.loader.getObject("C_config"), nullptr);
    bool obsolete = false;
    for (const auto& line : log.lines()) obsolete = obsolete || line.find("obsolete atlases: A") != std::string::npos;
    EXPECT_TRUE(obsolete);
    // Between the reload request and onAssetsLoaded an item that changes atlas has no library, so
    // callers must expect null here.
    EXPECT_EQ(controller.getLibraryForItem("well"), nullptr);
    // The old library still lends its texture to what was made from it.
    EXPECT_NE(oldA, nullptr);

    // Two calls without loading queue the files twice.
    EXPECT_TRUE(controller.tryReloadAssets(false));
    // B has not arrived yet, so the second call asks for it again: two files from each call make
    // four.
    EXPECT_EQ(queued().size(), 4u);

    load("B");
    controller.onAssetsLoaded();
    EXPECT_EQ(controller.getLibraryForItem("ghost")->bundleName(), "B");
    EXPECT_EQ(controller.getLibraryForItem("well"), controller.getLibraryForItem("ghost"));
}

TEST_F(MapOptimizationsControllerTest, ClearingForgetsEverythingAndAMissingDescriptionIsLogged) {
    controller.calculateActualAtlases(map);
    controller.tryReloadAssets(true);
    load("A");
    // Started after the load, so the lines it holds come from onAssetsLoaded alone.
    LogCapture log;
    controller.onAssetsLoaded(); // C never arrived
    EXPECT_NE(controller.getLibraryForItem("well"), nullptr);
    // One atlas without its description leaves its own items without a library and does not stop A
    // from being built.
    EXPECT_EQ(controller.getLibraryForItem("tree"), nullptr);
    EXPECT_FALSE(log.lines().empty());
    // Clearing also removes the loaded objects from the loader, not only the controller's own
    // lists.
    controller.clearResources();
    EXPECT_EQ(controller.getLibraryForItem("well"), nullptr);
    EXPECT_TRUE(controller.actualLibraries().empty());
    EXPECT_EQ(fixture.loader.getObject("A_config"), nullptr);
}

} // namespace
} // namespace wsp
