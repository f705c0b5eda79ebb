/*
 * Builds the records of three related components: the wheel's window, its map button and its hint.
 * Their controllers get small functions rather than fixed values for what can change, such as the
 * prototype, the rewards, the price and the time. The window also reaches other components by name
 * through the component manager, among them the button, whose waiting time it prefers to its own
 * calculation. The context is held by address and must outlive the records.
 */
#include "app/WheelRecords.h"

#include <chrono>
#include <optional>
#include <random>
#include <string>

#include "app/StartupContext.h"
#include "core/ApplicationServices.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/IGameController.h"
#include "core/ILocalNotificationController.h"
#include "core/ISegmentationController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/BalancePrototype.h"
#include "data/GameData.h"
#include "data/UserData.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "map/CustomComponentNames.h"
#include "map/IStarsComponentViewer.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/windows/wheel/WheelHintComponentController.h"
#include "map/windows/wheel/WheelHintComponentViewer.h"
#include "map/windows/wheel/WheelOfFortuneBtnComponentController.h"
#include "map/windows/wheel/WheelOfFortuneBtnComponentViewer.h"
#include "map/windows/wheel/WheelOfFortuneComponentController.h"
#include "map/windows/wheel/WheelOfFortuneComponentViewer.h"

namespace wsp {

namespace {

const char WINDOW[] = "window";

// Whole milliseconds since the clock's epoch, with fractions cut off: 1.5 seconds after it gives
// 1500. A double holds whole numbers exactly up to 2^53, far above present times. This is the wall
// clock, so it can jump when the device's time is changed.
double deviceNowMs() {
    return static_cast<double>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

// Returns a lookup, not a prototype. Each call walks from the parent through the system controller
// and system data to the balance, and gives null at the first missing link. The result is not
// owned by the caller, so ask again instead of storing it.
std::function<const WheelOfFortuneProto*()> protoOf(IBaseController* parent) {
    return [parent]() -> const WheelOfFortuneProto* {
        ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
        SystemData* root = system != nullptr ? system->systemData() : nullptr;
        const auto* balance = root != nullptr ? dynamic_cast<const BalancePrototype*>(&root->balance()) : nullptr;
        return balance != nullptr ? balance->getWheelOfFortuneProto().get() : nullptr;
    };
}

// The same late lookup for the reward prototypes: the collection belongs to the game data and is
// null while the chain has none.
std::function<const RewardPrototypeCollection*()> rewardsOf(IBaseController* parent) {
    return [parent]() -> const RewardPrototypeCollection* {
        const GameData* game = LevelServices::resolve(parent, nullptr).game;
        return game != nullptr ? &game->getRewardPrototypesCollection() : nullptr;
    };
}

// Read once, when a controller is made, and handed over as a copy. Without URLs the result is an
// empty string.
std::string shareOf(IBaseController* parent, ApplicationServices* app) {
    const LevelServices level = LevelServices::resolve(parent, app);
    return level.urls != nullptr ? level.urls->share() : std::string();
}

std::shared_ptr<ComponentRegistryInfo> wheel(StartupContext& context) {
    StartupContext* c = &context;
    // One generator for the run, made at the first spin: from the launcher's seed where a replayable
    // run asks for one (the journeys check what a spin paid), else from the device.
    auto generator = std::make_shared<std::optional<std::mt19937_64>>();
    // The generator sits behind a shared pointer, so copies of this function draw from one
    // sequence. A window opened again therefore continues the sequence instead of starting over
    // from the seed. A second call of wheel() would make a separate generator.
    auto random = [c, generator] {
        if (!*generator) generator->emplace(c->sceneSeed ? *c->sceneSeed : std::random_device{}());
        // The draw can be 0.0 and stays below 1.0.
        return std::uniform_real_distribution<double>(0.0, 1.0)(**generator);
    };
    return std::make_shared<ComponentRegistryInfo>(
        WheelOfFortuneComponentController::COMPONENT_NAME,
        [c, random](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, c->services);
            WheelOfFortuneComponentController::Services s;
            s.user = level.user;
            s.proto = protoOf(parent);
            s.rewards = rewardsOf(parent);
            s.statistics = level.statistics;
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            IGameController* game = system != nullptr ? system->gameController() : nullptr;
            // Without a game controller the field keeps the value it was given by Services.
            if (game != nullptr) s.purchases = game->purchaseController();
            ISegmentationController* segmentation = level.segmentation;
            // The price is asked at each call, but from the segmentation controller found when the
            // window was made.
            s.price = [segmentation]() -> std::shared_ptr<const SubTypedQuantityData> {
                return segmentation != nullptr ? segmentation->getWheelOfFortunePrice() : nullptr;
            };
            // Here the whole chain is walked again at each call, and nothing is saved if there is
            // no user controller.
            s.saveUser = [parent] {
                if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
            };
            ApplicationServices* app = c->services;
            UserData* user = level.user;
            auto proto = protoOf(parent);
            // The button's own figure comes first, so window and button agree while the button
            // exists. Without it the same class computes the wait from the profile's last use, the
            // delay in hours and the device clock. A missing profile counts as last use 0, and a
            // missing prototype as a delay of 0 hours.
            s.diffFreeSpin = [app, user, proto] {
                ComponentManager* manager = app != nullptr ? app->componentManager : nullptr;
                auto* button = manager != nullptr ? dynamic_cast<WheelOfFortuneBtnComponentController*>(
                                                        manager->takeController(WheelOfFortuneBtnComponentController::COMPONENT_NAME).get())
                                                  : nullptr;
                if (button != nullptr) return button->getDiffFreeSpinMs();
                const WheelOfFortuneProto* p = proto();
                return WheelOfFortuneBtnComponentController::diffFreeSpin(user != nullptr ? user->getLastUseWheelOfFortuneLocalTime() : 0,
                                                                          p != nullptr ? p->getFreeSpinDelayHours() : 0, deviceNowMs());
            };
            s.nowMs = deviceNowMs;
            s.random = random;
            GameController* gameController = level.gameController;
            // The game controller is fixed at creation, while its notification controller is
            // fetched and cast at each call. If there is none, no notification is scheduled.
            s.scheduleNotification = [gameController] {
                auto* n = gameController != nullptr ? dynamic_cast<ILocalNotificationController*>(gameController->localNotificationController())
                                                    : nullptr;
                if (n != nullptr) n->scheduleWheelOfFortuneNotification();
            };
            // The stars are looked up by name at each call, so this works whether they appear
            // before or after the window. If they are absent, or not of this interface, the call
            // does nothing.
            s.starsTouchable = [app](bool on) {
                ComponentManager* manager = app != nullptr ? app->componentManager : nullptr;
                if (manager == nullptr) return;
                if (auto* stars = dynamic_cast<IStarsComponentViewer*>(manager->takeComponent(CustomComponentNames::COMPONENT_STARS).get())) {
                    stars->setTouchable(on);
                }
            };
            s.journalButtonVisible = [app](bool on) {
                ComponentManager* manager = app != nullptr ? app->componentManager : nullptr;
                if (manager == nullptr) return;
                // The key must match the one the map screen is registered under, and the cast the
                // type that record makes. Otherwise the journal button stays as it is.
                if (auto* map = dynamic_cast<MapTravelComponentController*>(manager->takeController("component_map_travel").get())) {
                    map->visibleJournalButton(on);
                }
            };
            s.share = shareOf(parent, c->services);
            return std::make_shared<WheelOfFortuneComponentController>(static_cast<WheelOfFortuneComponentViewer&>(viewer), parent,
                                                                       std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<WheelOfFortuneComponentViewer>(args);
        },
        20005, 0, true, false, std::nullopt, std::string(WINDOW));
}

std::shared_ptr<ComponentRegistryInfo> button(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        WheelOfFortuneBtnComponentController::COMPONENT_NAME,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The profile is taken once, when the button is made, while the prototype and the time
            // are asked at each call.
            WheelOfFortuneBtnComponentController::Services s;
            s.user = LevelServices::resolve(parent, c->services).user;
            s.proto = protoOf(parent);
            s.nowMs = deviceNowMs;
            return std::make_shared<WheelOfFortuneBtnComponentController>(static_cast<WheelOfFortuneBtnComponentViewer&>(viewer), parent,
                                                                          std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<WheelOfFortuneBtnComponentViewer>(args);
        },
        103, 0, false, false, std::nullopt, std::nullopt);
}

std::shared_ptr<ComponentRegistryInfo> hint(StartupContext& context) {
    StartupContext* c = &context;
    return std::make_shared<ComponentRegistryInfo>(
        WheelHintComponentController::COMPONENT_NAME,
        [c](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The hint gets the same prototype and reward lookups as the wheel's window, so both
            // read the same data.
            WheelHintComponentController::Services s;
            s.proto = protoOf(parent);
            s.rewards = rewardsOf(parent);
            s.share = shareOf(parent, c->services);
            return std::make_shared<WheelHintComponentController>(static_cast<WheelHintComponentViewer&>(viewer), parent, std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<WheelHintComponentViewer>(args);
        },
        20005, 0, true, false, std::nullopt, std::string(WINDOW));
}

} // namespace

std::vector<std::shared_ptr<ComponentRegistryInfo>> WheelRecords::records(StartupContext& context) {
    // The caller registers each record under its own componentName(), so the place in this list
    // carries no meaning.
    return {button(context), hint(context), wheel(context)};
}

} // namespace wsp
