// The end of the first chapter over the generated pack, in process: its finish scenario's movie
// bundle is in the pack, the movie plays and the story goes on to the second chapter's map; a
// bundle that no file holds is logged and the map loads on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/support/LogCapture.h"
#include "map/IQuestsController.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/ScenarioPrototype.h"
#include "map/ScenarioStepPrototype.h"
#include "map/ScenariosProtoCollection.h"
#include "map/UserQuestData.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/files/Files.h"

namespace wsp {
namespace {

using namespace realpack;

struct Writer : ModelAccessLevel {
    using ModelAccessLevel::modelKey;
};

// The base state at the end of the first chapter: its four quests completed, the quest that closes
// it new, nine levels won and `stars` to pay with.
void endOfTheFirstChapter(const fs::path& storage, int stars) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value quests = Value::array();
    for (const char* ident : {"quest_tree_1", "quest_well_1", "quest_bridge_1", "quest_garden_1"}) {
        quests.push(Value::object({{"ident", ident}, {"state", "completed"}}));
    }
    quests.push(Value::object({{"ident", "quest_finish_chapter_1"}, {"state", "new"}}));
    state.objectRef()["questsCollectionData"].set("userQuests", quests);
    state.objectRef()["coin"].set("value", stars);
    state.set("currentChapter", "chapter_2");
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
    wonLevels(storage, 9);
}

struct Chapter {
    Chapter(const std::string& name, int stars) : start(true, name) {
        endOfTheFirstChapter(start.storage, stars);
        start.runner->start();
        EXPECT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    }
    MapModuleUserData& user() { return dynamic_cast<MapModuleUserData&>(start.runner->systemController()->systemData()->god()); }
    MapGameController& game() { return *dynamic_cast<MapGameController*>(start.runner->systemController()->gameController()); }
    MapGameData& data() { return dynamic_cast<MapGameData&>(start.runner->systemController()->systemData()->game()); }
    MapTravelComponentController* map() {
        return dynamic_cast<MapTravelComponentController*>(start.runner->componentManager().takeController("component_map_travel").get());
    }
    std::string shownMap() {
        MapTravelComponentController* m = map();
        return m != nullptr && !m->isLoading() && m->mapPrototype() ? m->mapPrototype()->m_ident().value_or("") : std::string();
    }
    std::shared_ptr<UserQuestData> quest(const std::string& ident) {
        for (const auto& q : user().getQuestsCollection().m_userQuests()) {
            if (q && q->m_ident() == ident) return q;
        }
        return nullptr;
    }

    RealPackStart start;
};

TEST(RealPackChapter, TheFirstChapterEndsWithItsMovieAndGoesOnToTheSecondChaptersMap) {
    Chapter c("chapter_end", 2);
    ASSERT_FALSE(c.start.runner->failed()) << c.start.runner->failure();
    ASSERT_TRUE(c.start.tickUntil([&] { return c.shownMap() == "map_intro"; }));
    ComponentManager& manager = c.start.runner->componentManager();

    c.game().questsController()->setNewQuestsSeen();
    const auto finish = c.quest("quest_finish_chapter_1");
    ASSERT_TRUE(finish);
    c.game().questsController()->beginQuestCompletionProcess(finish);
    ASSERT_TRUE(c.start.tickUntil([&] { return manager.isOpened("component_animation_movie"); }, 600)) << "the movie did not open";
    EXPECT_EQ(manager.takeController("component_animation_movie")->additionalControllerParams[0].asString(), "movie_chapter_1");
    EXPECT_NE(c.start.runner->loader().getObject("movie_chapter_1_config"), nullptr);
    ASSERT_TRUE(c.start.tickUntil([&] { return c.shownMap() == "map_forest"; }, 6000)) << "the second chapter's map never came";
    EXPECT_EQ(c.quest("quest_finish_chapter_1")->m_state(), std::optional<std::string>("completed"));
    EXPECT_EQ(c.start.errors, std::vector<std::string>{});
}

// Once the finish scenario is within the player's stars, the next map load plans its movie. A
// bundle that no file holds is one log line; the rest of the load comes in and the map is built.
TEST(RealPackChapter, ABundleThatNoFileHoldsLeavesALogLineAndAWorkingMap) {
    test::LogCapture logs;
    Chapter c("missing_bundle", 1);
    ASSERT_FALSE(c.start.runner->failed()) << c.start.runner->failure();
    ASSERT_TRUE(c.start.tickUntil([&] { return c.shownMap() == "map_intro"; }));
    const auto scenario = c.data().scenarios(Writer::modelKey()).getScenarioById("finish_chapter_1");
    ASSERT_TRUE(scenario && !scenario->m_steps().empty());
    scenario->m_steps().front()->readExternal(Value::object({{"type", "movie"}, {"data", "movie_nowhere"}, {"skippable", true}}));
    c.user().getCoin().increase(Writer::modelKey(), 1, false);
    MapTravelComponentController& map = *c.map();
    int loaded = 0;
    map.addEventListener(MapTravelComponentController::LOAD_MAP_COMPLETE, [&](const Event&) { ++loaded; });

    map.loadCurrentMap(true);
    ASSERT_TRUE(map.isLoading());
    EXPECT_TRUE(c.start.tickUntil([&] { return !map.isLoading(); }, 600)) << "the map's load never ended";
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(c.shownMap(), "map_intro");
    const auto missing = std::count_if(logs.lines().begin(), logs.lines().end(), [](const std::string& line) {
        return line.find("[MapTravelComponentController]") != std::string::npos && line.find("movie_nowhere") != std::string::npos;
    });
    EXPECT_EQ(missing, 1);
    // The next load is an ordinary one.
    map.loadCurrentMap(true);
    EXPECT_TRUE(c.start.tickUntil([&] { return !map.isLoading(); }, 600));
    EXPECT_EQ(loaded, 2);
}

} // namespace
} // namespace wsp
