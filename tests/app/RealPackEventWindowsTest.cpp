// The event windows in the running game over the generated pack: the map event's start window
// enters its map, where the event's buttons, lives and help stand; help's play opens the stage's
// level and the return button brings the main map back.
#include <gtest/gtest.h>

#include <string>

#include "app/RealPackFixture.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "map/MapGameController.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"
#include "map/events/EventData.h"
#include "map/events/MapEventHelpComponentViewer.h"
#include "map/events/MapEventStartComponentViewer.h"
#include "map/events/MapEventsButtonsComponentViewer.h"
#include "map/travel/MapTravelComponentController.h"
#include "platform/files/Files.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using namespace realpack;

// Follows a single player from the main map into an event's map and back, pressing the windows'
// own buttons instead of calling the events controller. Each press is followed by a wait for the
// map or window it should lead to, and the entered event in the user data is checked alongside
// what is shown. The steps build on one another: the event's map is known once the event is
// entered, and its help and return buttons exist once that map is up.
TEST(RealPackEventWindows, TheStartWindowEntersTheEventMapWhoseButtonsHelpAndReturnWork) {
    RealPackStart start(true, "event_windows", nullptr, {}, 9);
    // Twelve wins put the player in the events' level range, and have to be in the storage before
    // start-up.
    wonLevels(start.storage, 12);
    start.runner->start();
    ASSERT_TRUE(start.tickUntilScreenDown());
    ComponentManager& manager = start.runner->componentManager();
    auto& user = dynamic_cast<MapModuleUserData&>(start.runner->systemController()->systemData()->god());
    // Empty while there is no controller, the map is loading or it has no ident, so one string
    // tells both whether a map is up and which it is.
    auto shownMap = [&]() -> std::string {
        auto* m = dynamic_cast<MapTravelComponentController*>(manager.takeController("component_map_travel").get());
        return m != nullptr && !m->isLoading() && m->mapPrototype() ? m->mapPrototype()->m_ident().value_or("") : std::string();
    };
    ASSERT_TRUE(start.tickUntil([&] { return !shownMap().empty(); }, 3000));
    const std::string mainMap = shownMap();
    // The map screen keeps one waiting start window, the safe's; the map event's is asked as the
    // map screen asks for it.
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_event_safe_window"); }, 3000));
    manager.hide("component_event_safe_window");
    manager.show("component_event_start", Value::object({{"eventIdent", "shoe_event_1"}}));
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_event_start"); }, 600)) << "the map event's start window";
    auto startWindow = std::dynamic_pointer_cast<MapEventStartComponentViewer>(manager.takeComponent("component_event_start"));
    ASSERT_TRUE(startWindow && startWindow->playBtn());
    // Sends the event a press would send, so the window's own handler does the entering. The user
    // data is checked without a tick in between: the event is entered within this call, while its
    // map loads over later frames.
    startWindow->playBtn()->dispatchEventWith(Button::TRIGGERED, true);
    auto shoe = user.getEvenByIdent("shoe_event_1");
    ASSERT_TRUE(shoe);
    ASSERT_EQ(user.enteredMapEvent, shoe);
    // Read after entering and not written as a literal, since the event can pick a seasonal
    // variant of its map.
    const std::string eventMap = shoe->actualMapIdent.value_or("");
    ASSERT_TRUE(start.tickUntil([&] { return shownMap() == eventMap; }, 3000)) << "the event map loads";
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_event_help"); }, 3000)) << "help at the first show";
    EXPECT_TRUE(manager.isOpened("component_event_map_buttons"));
    EXPECT_TRUE(manager.isOpened("component_event_lives"));
    EXPECT_FALSE(manager.isOpened("component_events_panel"));

    // The shared pointer keeps the viewer alive while its button's handler closes the window.
    auto help = std::dynamic_pointer_cast<MapEventHelpComponentViewer>(manager.takeComponent("component_event_help"));
    ASSERT_TRUE(help && help->playBtn());
    help->playBtn()->dispatchEventWith(Button::TRIGGERED, true);
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_start_boosters"); }, 600)) << "the stage's level";
    EXPECT_FALSE(manager.isOpened("component_event_help"));
    // The level is not played: closing the window before it leaves the player on the event map,
    // where the return button is.
    manager.hide("component_start_boosters");
    start.tick();

    auto buttons = std::dynamic_pointer_cast<MapEventsButtonsComponentViewer>(manager.takeComponent("component_event_map_buttons"));
    ASSERT_TRUE(buttons && buttons->returnBtn());
    buttons->returnBtn()->dispatchEventWith(Button::TRIGGERED, true);
    ASSERT_TRUE(start.tickUntil([&] { return shownMap() == mainMap; }, 3000)) << "return brings the main map back";
    EXPECT_FALSE(user.enteredMapEvent);
    // The panel and the event map's buttons change places again, the reverse of the checks made on
    // entering.
    ASSERT_TRUE(start.tickUntil([&] { return manager.isOpened("component_events_panel"); }, 600));
    EXPECT_FALSE(manager.isOpened("component_event_map_buttons"));
}

} // namespace
} // namespace wsp
