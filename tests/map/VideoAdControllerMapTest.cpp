// The map's video-ad controller: a loaded advert shows the map's video button only on the main
// map with its screen open, and while the organizer is open only once it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseController.h"
#include "core/IEnvironmentController.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/UserVideoAdCollectionData.h"
#include "map/VideoAdControllerMap.h"
#include "platform/events/Event.h"
#include "services/environment/commands/AdMobCheckVideoLoadingEnvironmentCommand.h"

namespace wsp {
namespace {

// Only the check for a loaded video is answered, and at once, inside the call itself. That is why
// the tests can count the buttons right after asking for them. Other commands are dropped without
// an answer.
class Environment : public BaseController, public IEnvironmentController {
public:
    Environment() : BaseController(nullptr) {}
    bool hasMediator(std::string_view name) const override { return name == "adMobMediator"; }
    void sendCommand(const BaseEnvironmentCommand& command) override {
        // Calling an empty std::function throws, so the callback is tested first.
        if (command.commandId == AdMobCheckVideoLoadingEnvironmentCommand::ID && command.success) command.success();
    }
};

struct Fixture {
    Fixture() {
        config->readExternal(Value::parseJson(
            R"({"videoAdSettings": [{"typeVideo": "map", "inWork": true,
                 "rewardsByAttempts": [{"rewardType": "coin", "value": 5}]}]})"));
        records.readExternal(Value::parseJson(R"({"videoAdSettings": [{"typeVideo": "map"}]})"));
        VideoAdController::Services s;
        s.proto = config;
        s.records = &records;
        s.environment = [this]() -> IEnvironmentController* { return &environment; };
        // A shown name is only noted down and does not become open, so the button itself never
        // counts as an open component. Tests put names into the open list by hand.
        s.show = [this](const std::string& name, Value) { shown.push_back(name); };
        s.hide = [](const std::string&) {};
        s.isOpened = [this](const std::string& name) { return std::find(open.begin(), open.end(), name) != open.end(); };
        VideoAdControllerMap::MapServices map;
        // The flag is read on each call, so a test can set it after the controller has been made.
        map.enteredMapEvent = [this] { return onEventMap; };
        map.componentEvents = &components;
        controller = std::make_unique<VideoAdControllerMap>(nullptr, std::move(s), std::move(map));
    }
    // The name leaves the open list before the event goes out. A listener that asks during the
    // event whether the component is open then hears that it is not, which the waiting button
    // depends on.
    void hideComponent(const std::string& name) {
        std::erase(open, name);
        components.dispatchEventWith(ComponentManagerEvent::COMPONENT_HIDE, false, Value::object({{"name", name}}));
    }
    int buttons() const { return static_cast<int>(std::count(shown.begin(), shown.end(), "component_video_ad_btn")); }

    std::shared_ptr<VideoAdData> config = std::make_shared<VideoAdData>();
    UserVideoAdCollectionData records;
    Environment environment;
    EventDispatcher components;
    std::vector<std::string> open = {"component_map_travel"};
    std::vector<std::string> shown;
    bool onEventMap = false;
    // Declared last and so destroyed first, while the records, the environment and the event
    // dispatcher it points to still exist.
    std::unique_ptr<VideoAdControllerMap> controller;
};

TEST(VideoAdControllerMap, ShowsTheButtonOnlyOnTheOpenMainMap) {
    Fixture f;
    f.controller->tryToShowVideoAdButtons();
    EXPECT_EQ(f.buttons(), 1);

    Fixture event;
    event.onEventMap = true;
    event.controller->tryToShowVideoAdButtons();
    EXPECT_EQ(event.buttons(), 0);

    // With no component open, not even the map screen, the player counts as being away from the
    // map.
    Fixture level;
    level.open.clear();
    level.controller->tryToShowVideoAdButtons();
    EXPECT_EQ(level.buttons(), 0);
}

TEST(VideoAdControllerMap, WhileTheOrganizerIsOpenTheButtonWaitsForItToClose) {
    Fixture f;
    f.open.push_back("component_organizer");
    f.controller->tryToShowVideoAdButtons();
    // Asking twice while the organizer is open must still lead to one button, not two, once it
    // closes.
    f.controller->tryToShowVideoAdButtons();
    EXPECT_EQ(f.buttons(), 0);
    // The hiding of some other component must not end the wait.
    f.hideComponent("component_settings");
    EXPECT_EQ(f.buttons(), 0);
    f.hideComponent("component_organizer");
    EXPECT_EQ(f.buttons(), 1);
    // The wait is used up by the first close. Opening and closing the organizer again without a
    // new request adds no button.
    f.open.push_back("component_organizer");
    f.hideComponent("component_organizer");
    EXPECT_EQ(f.buttons(), 1);
}

} // namespace
} // namespace wsp
