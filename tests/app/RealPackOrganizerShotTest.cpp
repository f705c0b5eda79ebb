#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/MapShotRun.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/components/MultiplexComponentController.h"
#include "map/ChapterPrototype.h"
#include "map/MapGameData.h"
#include "map/MapModuleUserData.h"
#include "map/QuestsData.h"
#include "map/windows/organizer/OrganizerCharacterControl.h"
#include "map/windows/organizer/OrganizerCharactersTabViewer.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "map/windows/organizer/OrganizerComponentViewer.h"
#include "map/windows/organizer/OrganizerItemControl.h"
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// The organizer book over the generated pack, past the second level: its quests tab at rest and
// with stars on their way, the characters tab's grid and a page, and the chapter gift flying.
TEST(RealPackOrganizerShot, TheBookItsTabsAStarPaymentAndTheChapterGiftInBothOrientations) {
    for (const auto& [width, height, name] : {std::tuple{1024, 650, "landscape"}, std::tuple{650, 1024, "portrait"}}) {
        SCOPED_TRACE(name);
        MapShotRun run(std::string("organizer_shot_") + name, width, height);
        ASSERT_TRUE(run.mapSettled());
        ComponentManager& m = run.manager();
        auto& user = dynamic_cast<MapModuleUserData&>(run.start->runner->systemController()->systemData()->god());
        user.getCoin().increase(Writer::key(), 20, false);

        m.show("component_organizer");
        run.ticks(40);
        auto* book = dynamic_cast<OrganizerComponentController*>(m.takeController("component_organizer").get());
        ASSERT_NE(book, nullptr);
        auto quests = std::dynamic_pointer_cast<OrganizerQuestsTabViewer>(book->getSubViewer("component_organizer_tab_quests"));
        ASSERT_NE(quests, nullptr);
        ASSERT_FALSE(quests->rows().empty()) << "the second chapter's first quests are open";
        EXPECT_FALSE(m.isOpened("component_main_play")) << "the HUD goes while the book is open";
        run.shoot(std::string("organizer_quests_") + name + ".png");

        // Stars on their way from the counter into the first row.
        auto row = quests->rows().front();
        const int price = row->price();
        ASSERT_GT(price, 0);
        row->getStarsButton()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(50);
        EXPECT_FALSE(quests->flyingStars().empty());
        run.shoot(std::string("organizer_stars_flying_") + name + ".png");
        run.ticks(400);
        EXPECT_FALSE(m.isOpened("component_organizer")) << "the book hides once the stars have landed";
        run.ticks(60);

        // The characters tab: the grid, then the fairy's page.
        m.show("component_organizer");
        run.ticks(20);
        auto* viewer = dynamic_cast<OrganizerComponentViewer*>(m.takeComponent("component_organizer").get());
        ASSERT_NE(viewer, nullptr);
        viewer->charactersTabButton()->dispatchEventWith(Button::TRIGGERED, true);
        run.ticks(60);
        auto characters = std::dynamic_pointer_cast<OrganizerCharactersTabViewer>(book->getSubViewer("component_organizer_tab_characters"));
        ASSERT_NE(characters, nullptr);
        ASSERT_TRUE(characters->selectView()->visible()) << "the avatars' atlas arrived";
        run.shoot(std::string("organizer_characters_") + name + ".png");
        characters->cells().front()->dispatchEventWith(OrganizerCharacterControl::TRIGGERED);
        run.ticks(60);
        EXPECT_TRUE(characters->characterView()->visible());
        EXPECT_EQ(characters->nameText()->text(), "Fairy");
        run.shoot(std::string("organizer_character_page_") + name + ".png");
        m.hide("component_organizer");
        run.ticks(30);

        // The first chapter's gift, as the quests controller opens the book for it.
        const auto& data = dynamic_cast<const MapGameData&>(run.start->runner->systemController()->systemData()->game());
        auto chapter = data.quests().getChapterByIdent("chapter_1");
        ASSERT_NE(chapter, nullptr);
        Value record = Value::object();
        chapter->writeExternal(record);
        Value params = Value::object({{"completedChapter", record}});
        params.set("chapterRewardCallback", Value::Callable([](const Value::Array&) { return Value(); }));
        m.show("component_organizer", params);
        // The first chapter's quests are not done in this profile: the bar has nothing to fill and
        // the gift shakes at once, then flies.
        ASSERT_TRUE(run.start->tickUntil([&] { return quests->giftCopy() && quests->giftCopy()->parent() == run.start->stage.get(); }, 600));
        run.ticks(30);
        run.shoot(std::string("organizer_gift_flying_") + name + ".png");
        run.ticks(200);
        m.hide("component_take_reward");
        run.ticks(30);
    }
}

} // namespace
} // namespace wsp
