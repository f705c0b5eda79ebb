// Lessons that point at the map screen's own controls, over the generated pack: the organizer
// button, the map item "item1" and the guide are found where the map really keeps them, and the
// highlight covers each.
#include <gtest/gtest.h>

#include <string>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/overlay/TutorialComponentController.h"
#include "map/travel/MapCharacterView.h"
#include "map/travel/MapItemControl.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

// Edits a saved profile on disk, starts the game on it and waits for the map to come to rest. It
// then runs one single-step lesson for each of three controls through the tutorial window. The
// expected rectangle is measured on the object the map's viewer holds, so the check follows the
// layout instead of fixed numbers.
TEST(RealPackMapLesson, ALessonFindsTheMapsOrganizerButtonItemAndGuide) {
    RealPackStart start(true, "map_lesson");
    winFirstLevel(start.storage);
    // The first quest's intro seen: its guide stands on the map and nothing plays over it.
    Value state = Value::parseJson(Files::readText(start.storage / "state"));
    // Replaces the whole quest list, so quest_tree_1 in state "new" is the only record left in it.
    state.objectRef()["questsCollectionData"].set("userQuests",
                                                  Value::array({Value::object({{"ident", "quest_tree_1"}, {"state", "new"}})}));
    // Must come before the runner starts, so that start-up finds the edited profile.
    Files::writeAtomically(start.storage / "state", std::string_view(state.toJson()));
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown()) << "start-up did not finish";
    ASSERT_FALSE(start.runner->failed()) << start.runner->failure();
    ComponentManager& manager = start.runner->componentManager();
    auto* map = dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get());
    // A null map keeps the condition false, so a missing controller ends in a failed assertion
    // instead of a crash.
    ASSERT_TRUE(start.tickUntil([&] { return map != nullptr && !map->isLoading() && map->mapPrototype(); }));
    for (int i = 0; i < 120; ++i) start.tick();
    auto view = std::dynamic_pointer_cast<MapTravelComponentViewer>(manager.takeComponent("component_map_travel"));
    ASSERT_TRUE(view && view->organizerButton() && view->item1() && view->fairy) << "the map shows all three";

    auto& tutorial = dynamic_cast<TutorialData&>(start.runner->systemController()->systemData()->tutorial());
    // Shared pointers to the common base let one loop measure a button, a map item and a character
    // alike.
    const struct {
        const char* control;
        std::shared_ptr<DisplayObject> shown;
    } cases[] = {{"organizerButton", view->organizerButton()}, {"item1", view->item1()}, {"fairy", view->fairy}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        const std::string id = std::string("map_lesson_") + c.control;
        // One string serves as the step's id, its name and the value passed to show, for example
        // "map_lesson_item1"; the three must agree for the lesson to be found.
        tutorial.readExternal(Value::object({{"steps", Value::array({Value::object({{"id", id},
                                                                                    {"name", id},
                                                                                    {"componentName", "component_map_travel"},
                                                                                    {"controlName", c.control}})})}}));
        manager.show("component_tutorial", Value(id));
        for (int i = 0; i < 3; ++i) start.tick();
        auto* lesson = dynamic_cast<TutorialComponentController*>(manager.takeController("component_tutorial").get());
        ASSERT_NE(lesson, nullptr);
        const std::optional<Rectangle> highlight = lesson->illuminationRectangle();
        ASSERT_TRUE(highlight) << "no highlight";
        // The object's own origin in stage coordinates. The near-exact comparisons below leave no
        // room for padding around the control.
        const Point origin = c.shown->localToGlobal({0, 0});
        EXPECT_DOUBLE_EQ(highlight->x, origin.x);
        EXPECT_DOUBLE_EQ(highlight->y, origin.y);
        EXPECT_DOUBLE_EQ(highlight->width, c.shown->width());
        EXPECT_DOUBLE_EQ(highlight->height, c.shown->height());
        // Each lesson is closed, with a frame to take effect, before the next control's lesson is
        // shown.
        manager.hide("component_tutorial");
        start.tick();
    }
}

} // namespace
} // namespace wsp
