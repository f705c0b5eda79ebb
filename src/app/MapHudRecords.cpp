/*
 * Builds registry records for the map's buttons, counters and windows, in a platform set and a map
 * set, and the record of the in-level settings. The record template makes the two factories: the
 * viewer's needs only its arguments, while the controller's hands the cast viewer and the parent
 * to a maker function. Makers that need the profile resolve it from the parent when a controller
 * is made, and leave callbacks that resolve the chain again when used. Helpers templated on the
 * controller let both sets share a maker while putting different controllers behind the same
 * viewer.
 */
#include "app/MapHudRecords.h"

#include <optional>
#include <string>

#include "app/DesktopApplication.h"
#include "app/FeedbackWindowRecords.h"

#include "core/IAppEventsController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/environment/EnvironmentData.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "level/StartLevelController.h"
#include "map/MapModuleUserData.h"
#include "map/windows/ComingSoonComponentControllerMap.h"
#include "map/windows/MapLivesComponentController.h"
#include "map/windows/MapMoneyComponentController.h"
#include "map/windows/MapSettingsButtonComponentController.h"
#include "map/windows/PlayBtnComponentController.h"
#include "map/windows/PlayBtnComponentViewer.h"
#include "map/windows/StarsComponentController.h"
#include "map/windows/StarsComponentViewer.h"
#include "service_windows/ComingSoonComponentController.h"
#include "service_windows/SettingsButtonComponentController.h"
#include "service_windows/SettingsComponentController.h"
#include "service_windows/SettingsComponentViewer.h"
#include "service_windows/SettingsGameComponentController.h"
#include "service_windows/SettingsGameComponentViewer.h"
#include "store/LivesComponentController.h"
#include "store/LivesComponentViewer.h"
#include "store/MoneyComponentController.h"
#include "store/MoneyComponentViewer.h"

namespace wsp {

namespace {

const char WINDOW[] = "window";

// The store pages of the mobile builds; a computer rates on the game's web page.
const char ANDROID_STORE_PAGE[] = "https://play.google.com/store/apps/details?id=com.wispendale.game";
const char IOS_STORE_PAGE[] = "https://apps.apple.com/app/";

// The callback keeps the bare parent pointer, so it must not run after that parent is gone. While
// the chain has no owner for the profile, a call does nothing.
std::function<void()> saveUserOf(IBaseController* parent) {
    // Asked at each use: the profile's owner is made after the records.
    return [parent] {
        if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
    };
}

template <class Viewer, class Controller, class Make>
std::shared_ptr<ComponentRegistryInfo> record(const char* key, std::int32_t depth, bool dim, Make make,
                                              std::optional<std::string> sound = std::nullopt) {
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [make](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // static_cast makes no run-time check: it rests on the viewer factory of this same
            // record making a Viewer.
            return make(static_cast<Viewer&>(viewer), parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(args); },
        depth, 0, dim, false, std::nullopt, std::move(sound));
}

// Returns a maker for a lives controller. The Services type is taken from Controller itself, so a
// class used here must declare one with user, balance and calcTimeForNextLife, and a constructor
// taking the viewer, the parent and those services.
template <class Controller>
auto lives() {
    return [](LivesComponentViewer& v, IBaseController* p) {
        const LevelServices level = LevelServices::resolve(p, nullptr);
        typename Controller::Services s;
        s.user = level.user;
        // With no parent, system controller or system data the balance ends up null, as it does
        // when the data's balance is not a BalancePrototype.
        ISystemController* system = p != nullptr ? p->systemController() : nullptr;
        SystemData* root = system != nullptr ? system->systemData() : nullptr;
        s.balance = root != nullptr ? dynamic_cast<const BalancePrototype*>(&root->balance()) : nullptr;
        // Looks the owner up anew at each call and answers 0.0 while there is none.
        s.calcTimeForNextLife = [p] {
            IUserController* users = LevelServices::resolve(p, nullptr).userController;
            return users != nullptr ? users->calcTimeForNextLife() : 0.0;
        };
        return std::make_shared<Controller>(v, p, std::move(s));
    };
}

template <class Controller>
auto money() {
    return [](MoneyComponentViewer& v, IBaseController* p) {
        typename Controller::Services s;
        s.user = LevelServices::resolve(p, nullptr).user;
        // The click goes through the game controller found at the time of the call. Without one,
        // or when its events controller is not an IAppEventsController, the click is dropped and
        // the caller gets no sign of it.
        s.sendClickBtnOpenBank = [p] {
            GameController* game = LevelServices::resolve(p, nullptr).gameController;
            auto* events = game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
            if (events != nullptr) events->sendClickBtnOpenBank();
        };
        return std::make_shared<Controller>(v, p, std::move(s));
    };
}

// These controllers take no services, so the maker only fixes which type is made; the template
// lets one viewer serve the platform's button and the map's.
template <class Controller>
auto settingsButton() {
    return [](SettingsButtonComponentViewer& v, IBaseController* p) { return std::make_shared<Controller>(v, p); };
}

template <class Controller>
auto comingSoon() {
    return [](ComingSoonComponentViewer& v, IBaseController* p) { return std::make_shared<Controller>(v, p); };
}

std::shared_ptr<ComponentRegistryInfo> settingsWindow(StartupContext& context) {
    // The maker captures this pointer and uses it each time the window's controller is made, so
    // the context must outlive the record.
    StartupContext* ctx = &context;
    return record<SettingsComponentViewer, SettingsComponentController>(
        SettingsComponentController::COMPONENT_NAME, 20011, true,
        [ctx](SettingsComponentViewer& v, IBaseController* p) {
            const LevelServices level = LevelServices::resolve(p, nullptr);
            SettingsComponentController::Services s;
            s.user = level.user;
            s.statistics = level.statistics;
            s.saveUser = saveUserOf(p);
            ISystemController* system = p != nullptr ? p->systemController() : nullptr;
            // Without system data, platform and platformAppID keep their defaults; the store pages
            // and the page opener are set either way.
            if (SystemData* root = system != nullptr ? system->systemData() : nullptr) {
                s.platform = root->environment().settings().platform;
                s.platformAppID = root->environment().settings().platformAppID;
            }
            // The three pages are handed over together; no choice by platform is made here.
            s.androidStorePage = ANDROID_STORE_PAGE;
            s.iosStorePage = IOS_STORE_PAGE;
            s.desktopStorePage = DesktopApplication::RATING_PAGE;
            s.openPage = FeedbackWindowRecords::pageOpener(*ctx);
            return std::make_shared<SettingsComponentController>(v, p, std::move(s));
        },
        WINDOW);
}

} // namespace

std::vector<std::shared_ptr<ComponentRegistryInfo>> MapHudRecords::platformRecords(StartupContext& context) {
    return {
        record<SettingsButtonComponentViewer, SettingsButtonComponentController>(
            SettingsButtonComponentController::COMPONENT_NAME, 10001, false, settingsButton<SettingsButtonComponentController>()),
        record<MoneyComponentViewer, MoneyComponentController>(MoneyComponentController::COMPONENT_NAME, 20004, false,
                                                               money<MoneyComponentController>()),
        record<LivesComponentViewer, LivesComponentController>(LivesComponentController::COMPONENT_NAME, 20004, false,
                                                               lives<LivesComponentController>()),
        record<ComingSoonComponentViewer, ComingSoonComponentController>(ComingSoonComponentController::COMPONENT_NAME, 20004, true,
                                                                         comingSoon<ComingSoonComponentController>(), WINDOW),
        settingsWindow(context),
    };
}

// Takes no start-up context, unlike the settings window: this maker sets no page opener, and the
// profile, statistics and saving it does set come through the parent.
std::shared_ptr<ComponentRegistryInfo> MapHudRecords::gameSettings() {
    return record<SettingsGameComponentViewer, SettingsGameComponentController>(
        SettingsGameComponentController::COMPONENT_NAME, 10000, false,
        [](SettingsGameComponentViewer& v, IBaseController* p) {
            const LevelServices level = LevelServices::resolve(p, nullptr);
            SettingsGameComponentController::Services s;
            s.user = level.user;
            s.statistics = level.statistics;
            s.saveUser = saveUserOf(p);
            return std::make_shared<SettingsGameComponentController>(v, p, std::move(s));
        },
        WINDOW);
}

// Four of these records use the same component names as platform ones: settings button, money,
// lives and coming soon. They put the map's own controllers behind the same viewers. Money and
// lives go from depth 20004 to 15000 and coming soon from 20004 to 20003, while the settings
// button stays at 10001.
std::vector<std::shared_ptr<ComponentRegistryInfo>> MapHudRecords::mapRecords() {
    return {
        record<PlayBtnComponentViewer, PlayBtnComponentController>(
            PlayBtnComponentController::COMPONENT_NAME, 101, false,
            [](PlayBtnComponentViewer& v, IBaseController* p) {
                const LevelServices level = LevelServices::resolve(p, nullptr);
                PlayBtnComponentController::Services s;
                // The play button works with the map's own profile type; a missing profile or one
                // of another type gives a null user here, not an error.
                s.user = dynamic_cast<MapModuleUserData*>(level.user);
                s.statistics = level.statistics;
                // The start controller is looked up when the callback runs, not when the button is
                // made; if the chain has no game controller or no start controller, nothing is
                // started.
                s.startNextMainLevel = [p] {
                    GameController* game = LevelServices::resolve(p, nullptr).gameController;
                    if (StartLevelController* start = game != nullptr ? game->startLevelController() : nullptr) start->startNextMainLevel();
                };
                return std::make_shared<PlayBtnComponentController>(v, p, std::move(s));
            }),
        record<StarsComponentViewer, StarsComponentController>(StarsComponentController::COMPONENT_NAME, 9001, false,
                                                               [](StarsComponentViewer& v, IBaseController* p) {
                                                                   // The stars controller is given the profile itself,
                                                                   // as found when the controller is made, with no
                                                                   // callback to look it up again.
                                                                   return std::make_shared<StarsComponentController>(
                                                                       v, p, LevelServices::resolve(p, nullptr).user);
                                                               }),
        record<SettingsButtonComponentViewer, MapSettingsButtonComponentController>(
            SettingsButtonComponentController::COMPONENT_NAME, 10001, false, settingsButton<MapSettingsButtonComponentController>()),
        record<MoneyComponentViewer, MapMoneyComponentController>(MoneyComponentController::COMPONENT_NAME, 15000, false,
                                                                  money<MapMoneyComponentController>()),
        record<LivesComponentViewer, MapLivesComponentController>(LivesComponentController::COMPONENT_NAME, 15000, false,
                                                                  lives<MapLivesComponentController>()),
        record<ComingSoonComponentViewer, ComingSoonComponentControllerMap>(
            ComingSoonComponentController::COMPONENT_NAME, 20003, true, comingSoon<ComingSoonComponentControllerMap>(), WINDOW),
    };
}

} // namespace wsp
