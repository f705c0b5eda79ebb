// The well's repair over the generated pack, in process: the guide asks which look the player
// likes before the decor choice opens, not after the look is chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "map/IQuestsController.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/UserQuestData.h"
#include "map/travel/MapTravelComponentController.h"

namespace wsp {
namespace {

using namespace realpack;

// The first quest done, the well's quest seen and three levels won with the stars to pay for it.
void beforeTheWell(const fs::path& storage) {
    Value state = Value::parseJson(Files::readText(storage / "state"));
    Value quests = Value::array();
    quests.push(Value::object({{"ident", "quest_tree_1"}, {"state", "completed"}}));
    quests.push(Value::object({{"ident", "quest_well_1"}, {"state", "uncompleted"}}));
    quests.push(Value::object({{"ident", "quest_bridge_1"}, {"state", "uncompleted"}}));
    state.objectRef()["questsCollectionData"].set("userQuests", quests);
    state.objectRef()["coin"].set("value", 2);
    Files::writeAtomically(storage / "state", std::string_view(state.toJson()));
    wonLevels(storage, 3);
}

TEST(RealPackDecorChoice, TheWellsQuestionComesBeforeItsChoice) {
    RealPackStart start(true, "decor_choice");
    beforeTheWell(start.storage);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ComponentManager& manager = start.runner->componentManager();
    auto map = [&] { return dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get()); };
    ASSERT_TRUE(start.tickUntil([&] { return map() != nullptr && !map()->isLoading() && map()->mapPrototype(); }));
    for (int i = 0; i < 60; ++i) start.tick();

    auto& user = dynamic_cast<MapModuleUserData&>(start.runner->systemController()->systemData()->god());
    auto* game = dynamic_cast<MapGameController*>(start.runner->systemController()->gameController());
    std::shared_ptr<UserQuestData> well;
    for (const auto& q : user.getQuestsCollection().m_userQuests()) {
        if (q && q->m_ident() == "quest_well_1") well = q;
    }
    ASSERT_TRUE(well);
    game->questsController()->beginQuestCompletionProcess(well);

    // What opens, in order, until the choice is up; the dialog is read on a tap a second.
    std::vector<std::string> opened;
    auto note = [&](const char* key) {
        if (manager.isOpened(key) && (opened.empty() || opened.back() != key)) opened.emplace_back(key);
    };
    ASSERT_TRUE(start.tickUntil([&] {
        note("component_dialog");
        note("component_decor_choice");
        return manager.isOpened("component_decor_choice");
    }, 3000)) << "the decor choice never opened";
    EXPECT_EQ(opened, (std::vector<std::string>{"component_dialog", "component_decor_choice"}));
    EXPECT_FALSE(manager.isOpened("component_dialog")) << "the question is over once the choice is up";
}

} // namespace
} // namespace wsp
