/*
 * Builds the component records for the bank preloader, the get-more-lives window and the bank
 * window, and registers the item controls by name. A record pairs a controller factory with a
 * viewer factory, both run later than the call that makes the record. The two window factories
 * fill a Services struct from the parent controller and the viewer and move it into the new
 * controller. Some services are read once at that moment, while others are closures that look
 * their target up on each call. Those closures hold a raw parent pointer or a viewer reference, so
 * both must still exist whenever the controller calls them.
 */
#include "app/StoreRecords.h"

#include <chrono>
#include <limits>

#include "core/ApplicationServices.h"
#include "core/IGameController.h"
#include "core/ISystemController.h"
#include "data/user/IUserController.h"
#include "core/IVideoAdController.h"
#include "core/SystemData.h"
#include "core/components/BaseComponentController.h"
#include "core/components/ComponentManager.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/BalancePrototype.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "store/BankPreloaderComponentViewer.h"
#include "store/GetMoreLivesComponentController.h"
#include "store/GetMoreLivesComponentViewer.h"
#include "store/LivesComponentViewer.h"
#include "core/IAppEventsController.h"
#include "core/ISegmentationController.h"
#include "map/MapModuleUserData.h"
#include "map/store/NewBankComponentControllerMap.h"
#include "store/MoneyComponentController.h"
#include "store/NewBankComponentViewer.h"
#include "store/BankRewardItemControl.h"
#include "store/BoosterBankControlItemRenderer.h"
#include "store/CashBankControlItemRenderer.h"
#include "core/registry/ClassRegistry.h"
#include "core/components/BaseControl.h"

namespace wsp {

// Uses the plain base controller with no services. Where the two windows pass 20005 and 20009,
// this record passes the largest 32-bit integer, which no other record can exceed.
std::shared_ptr<ComponentRegistryInfo> StoreRecords::bankPreloader() {
    return std::make_shared<ComponentRegistryInfo>(
        "component_bank_preloader",
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<BaseComponentController>(viewer, parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<BankPreloaderComponentViewer>(args);
        },
        std::numeric_limits<std::int32_t>::max(), 0, true);
}

std::shared_ptr<ComponentRegistryInfo> StoreRecords::getLives() {
    return std::make_shared<ComponentRegistryInfo>(
        GetMoreLivesComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // User, statistics, balance and purchases are read once, when the controller is made;
            // a later change of the parent's objects does not reach them.
            const LevelServices level = LevelServices::resolve(parent, nullptr);
            GetMoreLivesComponentController::Services s;
            s.user = level.user;
            s.statistics = level.statistics;
            SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
            // Casting the address gives null for another balance type, where casting the reference
            // would throw. Without system data the field keeps its default.
            if (root != nullptr) s.balance = dynamic_cast<const BalancePrototype*>(&root->balance());
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            if (IGameController* game = system != nullptr ? system->gameController() : nullptr) s.purchases = game->purchaseController();
            // Asked at each use: the profile's owner and the video ads are made after the records.
            s.saveUser = [parent] {
                // With no user controller the call does nothing, so the controller gets no sign
                // that nothing was saved.
                if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
            };
            // Shared by the two closures below, which each keep a copy. The result is null when
            // there is no game controller or its video ad object does not implement this
            // interface.
            auto videos = [parent]() -> IVideoAdController* {
                GameController* game = LevelServices::resolve(parent, nullptr).gameController;
                return game != nullptr ? dynamic_cast<IVideoAdController*>(game->videoAdController()) : nullptr;
            };
            s.videoOffered = [videos] {
                IVideoAdController* controller = videos();
                // The "lives" key must match the one in `requestVideo`, or the offer would be
                // checked for one placement and requested for another.
                return controller != nullptr && controller->checkShowVideoAdButton("lives");
            };
            s.requestVideo = [videos] {
                if (IVideoAdController* controller = videos()) controller->requestShowVideo("lives");
            };
            // The cast is unchecked and relies on this record's own viewer factory making a
            // GetMoreLivesComponentViewer; change the two together.
            auto& base = static_cast<GetMoreLivesComponentViewer&>(viewer);
            // Looks the lives counter up on each call, so the position is the current one. No
            // services, no manager or a component of another type gives an empty optional, not a
            // zero point.
            s.heartPosition = [&base]() -> std::optional<Point> {
                ApplicationServices* app = base.services();
                ComponentManager* manager = app != nullptr ? app->componentManager : nullptr;
                auto counter = manager != nullptr ? std::dynamic_pointer_cast<LivesComponentViewer>(manager->takeComponent("component_main_life"))
                                                  : nullptr;
                if (!counter) return std::nullopt;
                return counter->getHeartGlobalPosition();
            };
            return std::make_shared<GetMoreLivesComponentController>(base, parent, std::move(s));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<GetMoreLivesComponentViewer>(args);
        },
        20005, 0, true, false, std::vector<std::string>{"component_main_life"}, std::string("window"));
}

// All three are registered as BaseControl with the same constructor argument, so a new control
// here must derive from it and accept ControlArgs.
void StoreRecords::registerClasses(ClassRegistry& classes) {
    classes.setClass<BaseControl, CashBankControlItemRenderer, const ControlArgs&>(CashBankControlItemRenderer::CONTROL_NAME);
    classes.setClass<BaseControl, BoosterBankControlItemRenderer, const ControlArgs&>(BoosterBankControlItemRenderer::CONTROL_NAME);
    classes.setClass<BaseControl, BankRewardItemControl, const ControlArgs&>(BankRewardItemControl::CONTROL_NAME);
}

// `map` changes only the controller class; name, viewer and the remaining settings are the same
// for both variants. It is captured by value because the factory runs after this call has
// returned.
std::shared_ptr<ComponentRegistryInfo> StoreRecords::newBank(bool map) {
    return std::make_shared<ComponentRegistryInfo>(
        NewBankComponentController::COMPONENT_NAME,
        [map](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            const LevelServices level = LevelServices::resolve(parent, nullptr);
            NewBankComponentController::Services s;
            s.user = level.user;
            s.statistics = level.statistics;
            // A missing link in the chain ends in an empty list. With a null parent, `system` and
            // then `segments` are null, so the caller can loop without a check.
            s.packs = [parent] {
                ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                ISegmentationController* segments = system != nullptr ? system->segmentationController() : nullptr;
                return segments != nullptr ? segments->getBankPack() : std::vector<std::shared_ptr<BankPackProto>>{};
            };
            s.bank = [parent]() -> IBankController* {
                ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                return system != nullptr ? system->bankController() : nullptr;
            };
            // Looked up on each call, unlike the lives window, which keeps the pointer it found at
            // creation. The caller must handle null.
            s.purchases = [parent]() -> IPurchaseController* {
                ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                IGameController* game = system != nullptr ? system->gameController() : nullptr;
                return game != nullptr ? game->purchaseController() : nullptr;
            };
            auto appEvents = [parent]() -> IAppEventsController* {
                GameController* game = LevelServices::resolve(parent, nullptr).gameController;
                return game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
            };
            s.openedBank = [appEvents] {
                if (IAppEventsController* events = appEvents()) events->sendOpenBank();
            };
            s.clickedPack = [appEvents] {
                if (IAppEventsController* events = appEvents()) events->sendClickPackInBank();
            };
            auto& base = static_cast<NewBankComponentViewer&>(viewer);
            // Acts on the cash counter's controller, not on this window. If that controller is
            // absent or of another type, the switch is silently skipped.
            s.cashLeftMode = [&base](bool on) {
                ApplicationServices* app = base.services();
                ComponentManager* manager = app != nullptr ? app->componentManager : nullptr;
                auto cash = manager != nullptr ? std::dynamic_pointer_cast<MoneyComponentController>(manager->takeController("component_main_cash"))
                                               : nullptr;
                if (cash) cash->setLeftMode(on);
            };
            // Milliseconds from a steady clock, so changes to the system time do not move it. Only
            // differences between two readings mean anything, and fractions are cut: 1234.9 ms
            // reads as 1234.0.
            s.clock = [] {
                using namespace std::chrono;
                return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            };
            // The two returns have different pointer types, so the lambda needs its declared
            // return type to compile.
            if (!map) return std::make_shared<NewBankComponentController>(base, parent, std::move(s));
            // Evaluated on each call, so it sees an event set after the window was made. Missing
            // system data or user data of another type counts as not entered.
            auto entered = [parent] {
                SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
                auto* user = root != nullptr ? dynamic_cast<MapModuleUserData*>(&root->god()) : nullptr;
                return user != nullptr && user->enteredMapEvent != nullptr;
            };
            return std::make_shared<NewBankComponentControllerMap>(base, parent, std::move(s), std::move(entered));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            // Both variants get this viewer, which keeps the unchecked cast in the controller
            // factory valid for either value of `map`.
            return std::make_shared<NewBankComponentViewer>(args);
        },
        20009, 0, true, false, std::vector<std::string>{"component_main_cash"}, std::string("window"));
}

} // namespace wsp
