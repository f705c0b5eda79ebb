/*
 * Fills the component, controller and model registries with the factories that build the program,
 * each under a string key. Setting a key makes nothing; a controller's factory later receives its
 * parent, from which it reaches the system controller, the game controller and the profile.
 * Because those may not exist at that moment, many services are functions that walk the parent
 * chain again at each call and answer a neutral value when a link is null. The factories share one
 * start-up context, mostly by reference, so it must outlive the registries and whatever still
 * calls those functions.
 */
#include "app/RegistrationTables.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <type_traits>

#include "app/EventWindowRecords.h"
#include "app/StoryWindowRecords.h"
#include "app/OrganizerRecords.h"
#include "app/LevelShopRecords.h"
#include "app/ServiceWindowRecords.h"
#include "app/StoreRecords.h"
#include "app/FeedbackWindowRecords.h"
#include "platform/storage/KeyValueStore.h"
#include "service_windows/RatingData.h"
#include "core/registry/ClassRegistry.h"
#include "level/StartBoosterButtonControl.h"
#include "app/LevelHudRecords.h"
#include "app/MapHudRecords.h"
#include "app/VideoAdRecords.h"
#include "app/StartupContext.h"
#include "app/ThematicSaleRecords.h"
#include "store/sales/windows/SaleControlClasses.h"
#include "store/BankController.h"
#include "store/MobileBankController.h"
#include "data/bank/BankData.h"
#include "core/ApplicationServices.h"
#include "core/assets/IAssetLoader.h"
#include "core/ISystemController.h"
#include "core/IEnvironmentController.h"
#include "core/ISegmentationController.h"
#include "core/IStatisticController.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/environment/EnvironmentData.h"
#include "core/environment/VideoAdData.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"
#include "platform/display/Stage.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/localization/LocalizationController.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "data/BalancePrototype.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/GameData.h"
#include "data/ILevelPrototypeCollection.h"
#include "data/IStartBoosterPrototypeCollection.h"
#include "data/LevelPrototypeCollection.h"
#include "data/RewardPrototypeCollection.h"
#include "data/StartBoosterPrototypeCollection.h"
#include "data/UserData.h"
#include "data/reward/RewardController.h"
#include "data/server/DesktopServerController.h"
#include "data/user/UserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "level/StartBoostersController.h"
#include "level/StartLevelController.h"
#include "level/tutorial/TutorialController.h"
#include "level/tutorial/TutorialData.h"
#include "level/tutorial/overlay/TutorialComponentController.h"
#include "level/tutorial/overlay/TutorialComponentViewer.h"
#include "level/LevelHudClasses.h"
#include "map/events/SeasonThemesController.h"
#include "scene/SceneClasses.h"
#include "services/environment/AppEventsController.h"
#include "services/environment/EnvironmentController.h"
#include "services/environment/LocalNotificationController.h"
#include "services/environment/commands/AdjustStartSessionEnvironmentCommand.h"
#include "platform/localization/ILocalization.h"
#include "services/statistics/MobileStatisticController.h"
#include "services/statistics/StatisticController.h"
#include "services/segmentation/SegmentationController.h"
#include "services/segmentation/SegmentationData.h"
#include "services/validation/AndroidValidateController.h"
#include "store/PurchaseController.h"
#include "store/AndroidPurchaseController.h"
#include "platform/store/ReceiptVerifier.h"
#include "services/environment/commands/CoreMobileShowAlertEnvironmentCommand.h"
#include "core/IValidateController.h"
#include "data/bank/BankPackProto.h"
#include "store/sales/SaleController.h"
#include "app/SaleWindowRecords.h"
#include "core/IStatisticsPreprocessor.h"
#include "data/sales/SalePrototype.h"

namespace wsp {

namespace {

using Strings = std::vector<std::string>;

// The statistic controller over the run's preprocessor and component manager; the profile is
// saved through the game controller's user controller, found when the poor state changes.
template <class Controller>
void statisticController(ControllerRegistry& registry, StartupContext& context) {
    // The platform table uses this with StatisticController and the application's with
    // MobileStatisticController. Both go under the same key with the same services, so a service
    // added here reaches both classes, and both need a constructor that takes the parent and these
    // services.
    registry.setController("statistic_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        StatisticController::Services s;
        s.preprocessor = context.statistics;
        // Taken once while the controller is made: a component manager that the context's services
        // get later does not reach this controller, unlike the functions below, which look things
        // up when called.
        s.componentManager = context.services != nullptr ? context.services->componentManager : nullptr;
        s.saveUser = [parent] {
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            // The cast is needed because the user controller is reached through the concrete
            // GameController. When the system controller, the game controller or the user
            // controller is missing, the save is skipped without an error.
            auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
            if (game != nullptr && game->userController() != nullptr) game->userController()->saveUser();
        };
        s.runningRealSale = [parent]() -> std::optional<std::string> {
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
            const auto* sales = game != nullptr ? dynamic_cast<const ISaleController*>(game->saleController()) : nullptr;
            const auto sale = sales != nullptr ? sales->getSaleProtoByType(SalePrototype::TYPE_REAL) : nullptr;
            // None has two meanings here: no sale of the real type is found, or the sale found has
            // no ident.
            return sale ? sale->getIdent() : std::nullopt;
        };
        s.reportFields = [parent, &context] {
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            SystemData* root = system != nullptr ? system->systemData() : nullptr;
            // The root model's settings win over the start-up ones once there is a root model. The
            // project id, version and platform follow that choice; the device id does not depend
            // on it.
            const EnvironmentSettings& settings = root != nullptr ? root->environment().settings() : context.settings;
            return Value::object({{"project_id", settings.platformAppID},
                                  {"device_id", FeedbackWindowRecords::runtimeDeviceId()},
                                  {"version", settings.platformVersion},
                                  {"platform", settings.platform}});
        };
        s.deviceClockMs = [] {
            // Wall-clock milliseconds since the Unix epoch, taken from this computer and not from
            // the server, so the value jumps when the computer's time is changed.
            return static_cast<double>(
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count());
        };
        s.timezoneOffsetMinutes = FeedbackWindowRecords::timezoneOffsetMinutes;
        // The config is looked up when called, so one set after this controller is made is still
        // found; without one the store reads as an empty object.
        s.store = [&context] { return context.config != nullptr ? Value(context.config->data()) : Value::object(); };
        s.postReport = [parent, &context](const Value& form) {
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            SystemData* root = system != nullptr ? system->systemData() : nullptr;
            const std::string url = root != nullptr ? root->environment().settings().bugsServerURL : context.settings.bugsServerURL;
            // The choice depends on whether the server services function is set, not on the client
            // it returns: when it is set, its client is used even if that is null.
            HttpClient* http = context.serverServices ? context.serverServices().http : context.http;
            FeedbackWindowRecords::postForm(http, context.scheduler, url, form, [](bool) {});
        };
        return std::make_unique<Controller>(parent, std::move(s));
    });
}

// The purchase validator of the settings over the runner's HTTP client; the store build also acts
// on its verdict.
template <class Controller>
void validateController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("validate_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // Positional values: HTTP client, statistics and validator address must stay in the order
        // in which Services declares them. All three are taken when the controller is made.
        ValidateController::Services s{context.http, context.statistics, context.settings.serverPurchaseValidatorUrl};
        // Settled at compile time for each Controller, which lets one body serve two constructors:
        // the branch not chosen is not instantiated. The store class takes a second struct of
        // lookups, the plain one takes the services alone.
        if constexpr (std::is_same_v<Controller, AndroidValidateController>) {
            AndroidValidateController::Lookups l;
            // A function and not a pointer, so the validator may be made before the game
            // controller; it gives null until the chain has a GameController whose app events
            // controller has this interface.
            l.appEvents = [parent]() -> IAppEventsController* {
                ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
                return game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
            };
            l.environment = [parent]() -> IEnvironmentController* {
                ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                return system != nullptr ? system->environmentController() : nullptr;
            };
            l.adjustPurchaseToken = context.settings.adjustPurchaseToken;
            return std::make_unique<AndroidValidateController>(parent, std::move(s), std::move(l));
        } else {
            return std::make_unique<ValidateController>(parent, std::move(s));
        }
    });
}

// What the real-money flow reaches through the system controller, looked up at each use.
AndroidPurchaseController::BillingServices billingServices(IBaseController* parent, StartupContext& context) {
    // First step shared by several lookups below. They copy this small function, which holds the
    // parent pointer and nothing else, so they stay valid after this call returns, for as long as
    // the parent lives.
    auto system = [parent]() -> ISystemController* { return parent != nullptr ? parent->systemController() : nullptr; };
    AndroidPurchaseController::BillingServices b;
    b.billing = [&context] { return context.billing; };
    b.bank = [system] { return system() != nullptr ? system()->bankController() : nullptr; };
    b.packs = [system] {
        ISegmentationController* segments = system() != nullptr ? system()->segmentationController() : nullptr;
        return segments != nullptr ? segments->getBankPack() : std::vector<std::shared_ptr<BankPackProto>>{};
    };
    b.validate = [system]() -> IValidateController* {
        // The validator is reached through the concrete SystemController, so another
        // implementation of the interface gives null here, as does a validator without the
        // IValidateController interface.
        auto* root = system() != nullptr ? dynamic_cast<SystemController*>(system()) : nullptr;
        return root != nullptr ? dynamic_cast<IValidateController*>(root->validateController()) : nullptr;
    };
    b.appEvents = [system]() -> IAppEventsController* {
        auto* game = system() != nullptr ? dynamic_cast<GameController*>(system()->gameController()) : nullptr;
        return game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
    };
    b.config = [&context] { return context.config; };
    b.verifier = std::make_shared<ReceiptVerifier>(context.settings.androidBillingKey);
    b.dialogs = context.dialogs;
    b.alert = [system](const std::string& title, const std::string& message, const std::string& button) {
        // The alert goes out as an environment command rather than through the dialogs above. With
        // no environment controller nothing is sent and the caller is not told.
        IEnvironmentController* environment = system() != nullptr ? system()->environmentController() : nullptr;
        if (environment != nullptr) environment->sendCommand(CoreMobileShowAlertEnvironmentCommand(title, message, button));
    };
    ApplicationServices* services = context.services;
    b.text = [services](const std::string& key) {
        // Asked at each text, since the localisation can come after the controller. Until then the
        // key itself is given back as the text, so the caller still has something to show.
        ILocalization* texts = services != nullptr ? services->localization() : nullptr;
        return texts != nullptr ? texts->getLocalizedText(key, {}) : key;
    };
    b.serverTime = [system] {
        // A missing server reads as time 0.0, the same as in the other server clocks of this
        // table, so zero can mean that there is no clock yet.
        auto* server = system() != nullptr ? dynamic_cast<const IServerController*>(system()->serverController()) : nullptr;
        return server != nullptr ? server->serverTime() : 0.0;
    };
    b.levelIdent = [parent, services]() -> std::string {
        // Resolved afresh at each call because the open level changes during play. The result is
        // an empty string in three cases: no profile, no open level, or a current game without an
        // ident.
        const LevelServices level = LevelServices::resolve(parent, services);
        if (level.user == nullptr || !level.user->m_hasOpenLevel()) return {};
        return level.user->m_currentGame().levelIdent().value_or("");
    };
    return b;
}

void bankController(ControllerRegistry& registry) {
    registry.setController("bank_controller", [](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<BankController>(parent);
    });
}

// The store's bank over the billing service of the start-up context; none means unsupported.
void mobileBankController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("bank_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        MobileBankController::Services s;
        // The scheduler is fixed when the bank is made; billing and configuration are functions
        // that read the context at each call, so a billing service put into the context later is
        // still seen.
        s.scheduler = context.scheduler;
        s.billing = [&context] { return context.billing; };
        s.config = [&context] { return context.config; };
        return std::make_unique<MobileBankController>(parent, std::move(s));
    });
}

// The notifications' scheduler on the device clock, with the texts of the component manager's
// localisation once it exists.
void localNotificationController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("local_notification_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        LocalNotificationController::Services s;
        s.nowMs = [] {
            return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                           std::chrono::system_clock::now().time_since_epoch())
                                           .count());
        };
        // The generator sits behind a shared pointer because std::function copies what it holds:
        // all copies then advance one sequence instead of repeating the same numbers from equal
        // states. It also lets the lambda change the generator without being mutable. Results lie
        // from 0.0 up to, but not including, 1.0.
        auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
        s.random = [random] { return std::uniform_real_distribution<double>(0.0, 1.0)(*random); };
        ApplicationServices* services = context.services;
        s.text = [services](const std::string& key) -> std::optional<std::string> {
            ILocalization* texts = services != nullptr ? services->localization() : nullptr;
            // None, not the key, when there is no localisation: here the caller can tell a missing
            // text from a real one, unlike the text service of the purchase controller.
            if (texts == nullptr) return std::nullopt;
            return texts->getLocalizedText(key, {});
        };
        return std::make_unique<LocalNotificationController>(parent, std::move(s));
    });
}

// The sales over the balance, the profile, the asset loader and the component manager, on the
// game's clock and the server reading; the items come from the registry.
void saleController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("sale_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // This snapshot gives the profile, rewards, share address and clock, all fixed for the
        // controller's life, so they have to be in the chain before it is made. Rewards, profile
        // and clock stay as pointers whose owners must outlive it.
        const LevelServices level = LevelServices::resolve(parent, context.services);
        SaleController::Services s;
        SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
        if (root != nullptr) s.balance = dynamic_cast<const BalancePrototype*>(&root->balance());
        if (level.game != nullptr) s.rewards = &level.game->getRewardPrototypesCollection();
        s.user = level.user;
        // Counterpart of the snapshot above: resolves the chain again at each call. The user
        // controller and the statistics go through it, so they may appear, or be replaced, after
        // the sales are made.
        auto now = [parent, &context] { return LevelServices::resolve(parent, context.services); };
        s.saveUser = [now] {
            if (IUserController* users = now().userController) users->saveUser();
        };
        s.scheduler = context.scheduler;
        ComponentManager* components = context.services != nullptr ? context.services->componentManager : nullptr;
        s.loader = context.services != nullptr ? context.services->loader : nullptr;
        s.components = components;
        s.show = [components](const std::string& name) {
            if (components != nullptr) components->show(name);
        };
        if (level.urls != nullptr) s.share = level.urls->share();
        // Two readings from one clock: gameClock gives serverTime and serverReading gives
        // realServerTime, and both give 0.0 if the chain had no clock when this factory ran.
        const IServerController* clock = level.clock;
        s.gameClock = [clock] { return clock != nullptr ? clock->serverTime() : 0.0; };
        s.serverReading = [clock] { return clock != nullptr ? clock->realServerTime() : 0.0; };
        auto random = std::make_shared<std::mt19937_64>(std::random_device{}());
        s.random = [random] { return std::uniform_real_distribution<double>(0.0, 1.0)(*random); };
        IStatisticsPreprocessor* preprocessor = context.statistics;
        s.lifeTimeInDays = [preprocessor] { return preprocessor != nullptr ? preprocessor->getLifeTimeInDay() : 0.0; };
        s.timeOfPoorMs = [now] {
            IStatisticController* statistics = now().statistics;
            return statistics != nullptr ? statistics->getTimeOfPoor() : 0.0;
        };
        s.averageCheck = [now](std::int32_t count) {
            IStatisticController* statistics = now().statistics;
            return statistics != nullptr ? statistics->getAverageCheckByLastTransactionCount(count) : 0.0;
        };
        ControllerRegistry* controllers = context.controllers;
        s.makeItem = [controllers](IBaseController* owner) -> std::unique_ptr<IBaseController> {
            // The registered keys are listed before the item is asked for, so a table without the
            // item key gives null instead of a request for an unknown key. The list is taken at
            // each call, so an item key registered after the sale controller is made counts too.
            const std::vector<std::string> keys = controllers != nullptr ? controllers->keys() : std::vector<std::string>{};
            if (std::find(keys.begin(), keys.end(), SaleController::ITEM_KEY) == keys.end()) return nullptr;
            return controllers->getController(SaleController::ITEM_KEY, owner);
        };
        return std::make_unique<SaleController>(parent, std::move(s));
    });
}

// The profile's owner over the root model's profile, the balance's lives rules and the store the
// system controller made; a chain without a system controller (a table check) gets a fresh
// profile and no store, which is enough until it loads.
void userController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("user_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        UserController::Services s;
        ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
        SystemData* root = system != nullptr ? system->systemData() : nullptr;
        // Two ways to a profile. With a root model the profile is the one it owns, wrapped by the
        // aliasing constructor with an empty owner: the shared pointer points at it but counts and
        // frees nothing, and still tests as set, so the user_data lookup below does not run. With
        // no root, or a root whose profile is not a UserData, that lookup supplies it; without a
        // root the balance stays unset.
        if (root != nullptr) {
            // The root model owns the profile and outlives every controller.
            if (auto* user = dynamic_cast<UserData*>(&root->god())) s.user = std::shared_ptr<UserData>(std::shared_ptr<void>(), user);
            s.balance = dynamic_cast<const BalancePrototype*>(&root->balance());
        }
        if (!s.user) s.user = std::dynamic_pointer_cast<UserData>(context.models->getModel("user_data"));
        // Reached when the model is missing or of another class, since the cast gives null for
        // both.
        if (!s.user) throw std::logic_error("the model under 'user_data' is no UserData");
        if (system != nullptr) s.server = dynamic_cast<IServerController*>(system->serverController());
        s.sound = context.services != nullptr ? context.services->sound : nullptr;
        s.startAttributionSession = [system] {
            IEnvironmentController* environment = system != nullptr ? system->environmentController() : nullptr;
            // The mediator is tested first, so an environment without it gets no command.
            if (environment != nullptr && environment->hasMediator(IEnvironmentController::ADJUST_MEDIATOR)) {
                environment->sendCommand(AdjustStartSessionEnvironmentCommand());
            }
        };
        if (context.profileNotice) {
            // The notice function is copied into the lambda, so it does not depend on the context
            // afterwards. When the context has none, levelLeftOpenCostLife is left unset.
            s.levelLeftOpenCostLife = [notice = context.profileNotice] { notice("level_left_open_title", "level_left_open_text", {}); };
        }
        return std::make_unique<UserController>(parent, std::move(s));
    });
}

// The tutorial over the run's component manager, scheduler, stage and display root; the profile
// is saved through the game controller's user controller, found when a step closes.
void tutorialController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("tutorial_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        TutorialController::Services s;
        // Sources are tried in order, and a later one fills what is still null. A scheduler, for
        // example, comes from the system services, else from the application services, else from
        // the context itself. The display root comes from the system services or else is the
        // application's stage. Anything found nowhere stays null.
        if (context.systemServices) {
            const SystemController::Services system = context.systemServices();
            s.componentManager = system.componentManager;
            s.scheduler = system.scheduler;
            s.stage = system.stage;
            s.displayRoot = system.displayRoot;
        }
        if (context.services != nullptr) {
            if (s.componentManager == nullptr) s.componentManager = context.services->componentManager;
            if (s.scheduler == nullptr) s.scheduler = context.services->scheduler;
            if (s.stage == nullptr) s.stage = context.services->stage;
        }
        if (s.scheduler == nullptr) s.scheduler = context.scheduler;
        if (s.displayRoot == nullptr && context.services != nullptr) s.displayRoot = context.services->stage;
        s.saveUser = [parent] {
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            auto* game = system != nullptr ? dynamic_cast<GameController*>(system->gameController()) : nullptr;
            if (game != nullptr && game->userController() != nullptr) game->userController()->saveUser();
        };
        return std::make_unique<TutorialController>(parent, std::move(s));
    });
}

// Rewards into the chain's profile, saved through the game controller's user controller. The game
// controller makes it after the profile is in; a chain without one is a fault of the tables.
void rewardController(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("reward_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        const LevelServices level = LevelServices::resolve(parent, context.services);
        // Thrown while the controller is made, so a wrong order of making shows at once and not at
        // the first reward.
        if (level.user == nullptr) throw std::logic_error("reward_controller: the chain has no profile to reward into");
        RewardController::Services s;
        // The root model owns the profile and outlives every controller.
        s.user = std::shared_ptr<UserData>(std::shared_ptr<void>(), level.user);
        // The user controller is the one present now, with no later lookup, so it has to be made
        // before this controller for rewards to be saved through it.
        s.userController = level.userController;
        s.rewards = level.game != nullptr ? &level.game->getRewardPrototypesCollection() : nullptr;
        return std::make_unique<RewardController>(parent, std::move(s));
    });
}

// The season themes over the chain's clock and configuration, each looked up at the read: the
// system controller makes this one while it is still making its own controllers.
void seasonThemesController(ControllerRegistry& registry) {
    registry.setController("season_themes_controller", [](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // Holds the parent alone, not the context, so these lookups do not depend on the context's
        // life. While the system controller has no server yet the clocks read 0.0; once it has
        // one, the same functions give its times.
        auto server = [parent]() -> const IServerController* {
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            return system != nullptr ? dynamic_cast<const IServerController*>(system->serverController()) : nullptr;
        };
        SeasonThemesController::Services s;
        s.serverTime = [server] {
            const IServerController* clock = server();
            return clock != nullptr ? clock->serverTime() : 0.0;
        };
        s.realServerTime = [server] {
            const IServerController* clock = server();
            return clock != nullptr ? clock->realServerTime() : 0.0;
        };
        s.themes = [parent]() -> const SeasonThemesController::Themes* {
            SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
            const auto* game = root != nullptr ? dynamic_cast<const GameData*>(&root->game()) : nullptr;
            return game != nullptr ? &game->getSeasonThemes() : nullptr;
        };
        return std::make_unique<SeasonThemesController>(parent, std::move(s));
    });
}

// The level flow's level start and start-boosters logic, over what the chain reaches when they are
// made (once the profile is in).
void levelControllers(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("start_level_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<StartLevelController>(parent, RegistrationTables::startLevelServices(parent, context));
    });
    registry.setController("start_boosters_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        const LevelServices level = LevelServices::resolve(parent, context.services);
        StartBoostersController::Services s;
        s.user = level.user;
        s.prototypes = level.game != nullptr ? &level.game->getStartBoosterPrototypesCollection() : nullptr;
        // Captured as a pointer at the making, not looked up at each save: a user controller made
        // after this one would go unused, so the profile's owner has to come first.
        IUserController* users = level.userController;
        s.saveUser = [users] {
            if (users != nullptr) users->saveUser();
        };
        return std::make_unique<StartBoostersController>(parent, std::move(s));
    });
}

} // namespace

StartLevelController::Services RegistrationTables::startLevelServices(IBaseController* parent, StartupContext& context) {
    const LevelServices level = LevelServices::resolve(parent, context.services);
    StartLevelController::Services s;
    s.app = context.services;
    s.user = level.user;
    s.levels = level.game != nullptr ? &level.game->getLevelPrototypesCollection() : nullptr;
    s.segmentation = level.segmentation;
    GameController* game = level.gameController;
    // The game controller is fixed now, but its start-boosters controller is asked for at each
    // use. The two level controllers can therefore be made in either order.
    s.startBoosters = [game]() -> IStartBoostersController* {
        return game != nullptr ? game->startBoostersController() : nullptr;
    };
    return s;
}

// Both configurations are fetched from the asset loader here, when the segmentation controller is
// made, so the files have to be loaded by then. With no services or no loader the struct goes back
// with its defaults.
SegmentationController::Services RegistrationTables::segmentationServices(StartupContext& context) {
    SegmentationController::Services s;
    IAssetLoader* loader = context.services != nullptr ? context.services->loader : nullptr;
    if (loader != nullptr) {
        s.mainConfig = loader->getObject("main_config");
        s.eventsConfig = loader->getObject("events");
    }
    return s;
}

VideoAdController::Services RegistrationTables::videoAdServices(IBaseController* parent, StartupContext& context) {
    // The snapshot fixes the profile for this controller: the records, completed levels, paid
    // cents and level ident all read from that one UserData, even if the chain later has another.
    // The segmentation, clock, statistics and user controller go through the fresh lookup below
    // instead.
    const LevelServices level = LevelServices::resolve(parent, context.services);
    VideoAdController::Services s;
    SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
    if (root != nullptr) s.proto = root->environment().videoAdData();
    UserData* user = level.user;
    if (user != nullptr) s.records = &user->getVideoAdCollection();
    auto now = [parent, &context] { return LevelServices::resolve(parent, context.services); };
    s.videoAdEnabled = [now] {
        ISegmentationController* segmentation = now().segmentation;
        // A missing segmentation controller counts as enabled; a present one decides for itself.
        return segmentation == nullptr || segmentation->getVideoADEnabled();
    };
    s.environment = [parent]() -> IEnvironmentController* {
        ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
        return system != nullptr ? system->environmentController() : nullptr;
    };
    s.completedLevels = [user] { return user != nullptr ? user->getLevelsCollection().completedLevelCount() : 0.0; };
    s.paidCents = [user] { return user != nullptr ? user->getStatisticData().getPaymentQuantity() : 0.0; };
    s.nowMs = [now] {
        const IServerController* clock = now().clock;
        return clock != nullptr ? clock->serverTime() : 0.0;
    };
    s.levelIdent = [user]() -> std::optional<std::string> {
        return user != nullptr ? user->m_currentGame().levelIdent() : std::nullopt;
    };
    s.scheduler = context.scheduler;
    // Kept as a pointer by show, hide and isOpened. Without a component manager the first two do
    // nothing and isOpened answers false.
    ComponentManager* components = context.services != nullptr ? context.services->componentManager : nullptr;
    s.show = [components](const std::string& name, Value params) {
        if (components != nullptr) components->show(name, std::move(params));
    };
    s.hide = [components](const std::string& name) {
        if (components != nullptr) components->hide(name);
    };
    s.isOpened = [components](const std::string& name) { return components != nullptr && components->isOpened(name); };
    s.sendExtraEvent = [now](Value record) {
        if (IStatisticController* statistics = now().statistics) statistics->sendExtraEvent(std::move(record));
    };
    s.saveUser = [now] {
        if (IUserController* users = now().userController) users->saveUser();
    };
    return s;
}

const std::vector<std::string>& RegistrationTables::saleTypes() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. The order carries meaning: installPlatformComponents takes indexes 0 to 5 as the
    // platform's own, from real to thematic_chinese_new_year. A type inserted among them would
    // push the last one out of that table.
    static const std::vector<std::string> types = {
        "real",           "virtual",          "thematic_autumn",          "thematic_halloween", "thematic_black_friday",
        "thematic_chinese_new_year", "thematic_winter", "thematic_spring", "thematic_easter",
        "thematic_first_day_winter", "thematic_summer", "thematic_family", "puzzle_valentin", "puzzle_patrick"};
    return types;
}

void RegistrationTables::installPlatformComponents(ComponentRegistry& registry, StartupContext& context) {
    const ControllerAccessLevel::Key key = controllerKey();
    // Records that carry their own component name are stored under it, so the key and the name
    // inside the record cannot drift apart. The records set one by one below have their key
    // written out by hand.
    for (const auto& record : SaleWindowRecords::buttons(context)) registry.setInfo(key, record->componentName(), record);
    // The platform's own sale windows: the first six types, without a queue.
    for (std::size_t i = 0; i < 6; ++i) {
        // Index 2, for example, gives component_sales_type_thematic_autumn. The name is both the
        // key and, for the thematic windows, the argument from which the record is made.
        const std::string name = "component_sales_type_" + saleTypes()[i];
        if (saleTypes()[i] == "virtual") {
            registry.setInfo(key, name, SaleWindowRecords::virtualWindow(context, false));
            continue;
        }
        if (saleTypes()[i] == "real") {
            registry.setInfo(key, name, SaleWindowRecords::realWindow(context, false));
            continue;
        }
        // The rest of the six are thematic.
        registry.setInfo(key, name, ThematicSaleRecords::window(name, context, false));
    }
    for (const auto& record : MapHudRecords::platformRecords(context)) registry.setInfo(key, record->componentName(), record);
    for (const auto& record : VideoAdRecords::records()) registry.setInfo(key, record->componentName(), record);
    registry.setInfo(key, "component_new_bank", StoreRecords::newBank(false));
    registry.setInfo(key, "component_no_internet", ServiceWindowRecords::noInternet(context));
    registry.setInfo(key, "component_bank_preloader", StoreRecords::bankPreloader());
    registry.setInfo(key, "component_get_lives", StoreRecords::getLives());
    // The level's shop windows.
    registry.setInfo(key, "component_get_moves_2", LevelShopRecords::platformGetMoves(context));
    registry.setInfo(key, "component_get_booster", LevelShopRecords::getBooster(context));
    // The tutorial overlay, above the level and its windows, below the splashes.
    registry.setInfo(key, "component_tutorial",
                     std::make_shared<ComponentRegistryInfo>(
                         "component_tutorial",
                         [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                             return std::make_shared<TutorialComponentController>(static_cast<TutorialComponentViewer&>(viewer),
                                                                                  parent);
                         },
                         [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                             return std::make_shared<TutorialComponentViewer>(args);
                         },
                         30000));
    registry.setInfo(key, "component_background", ServiceWindowRecords::background(context));
    registry.setInfo(key, "component_preloader", ServiceWindowRecords::preloader(context));
    registry.setInfo(key, "component_prize_for_hard_update", ServiceWindowRecords::prizeForHardUpdate(context));
    LevelHudRecords::install(registry);
    for (const auto& record : FeedbackWindowRecords::records(context)) registry.setInfo(key, record->componentName(), record);

    // A reference to the registry's own list, so the names appended here stay in it. Nothing is
    // removed or compared first: running this installer twice on one registry would enter each
    // name twice.
    std::vector<std::string>& controls = registry.registeredControls(key);
    for (const char* control : {"control_game_goals", "control_splash_start_goals", "control_game_booster",
                                "control_start_booster", "control_tutorial_text_view", "control_game_booster_tutorial",
                                "control_cash_bank", "control_bank_reward_item", "control_booster_bank",
                                "control_get_booster", "control_lost_item"}) {
        controls.emplace_back(control);
    }
}

void RegistrationTables::installPlatformControllers(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("system_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<SystemController>(parent, context.systemServices());
    });
    registry.setController("environment_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<EnvironmentController>(parent, context.registeredMediators, context.statistics);
    });
    // Statistics, bank and, further down, the validator stand here in their plain classes;
    // registerPlatformApplicationControllers sets the mobile or Android classes under those three
    // keys.
    statisticController<StatisticController>(registry, context);
    bankController(registry);
    registry.setController("segmentation_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<SegmentationController>(parent, segmentationServices(context));
    });
    registry.setController("game_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // The game controller gets the registry itself, from which further controllers can be made
        // by key. context.controllers must be set before this runs; makeRegistries does that.
        return std::make_unique<GameController>(parent, *context.controllers, context.services);
    });
    levelControllers(registry, context);
    userController(registry, context);
    tutorialController(registry, context);
    registry.setController("localization_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<LocalizationController>(parent, context.locales);
    });
    rewardController(registry, context);
    registry.setController("video_ad_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<VideoAdController>(parent, videoAdServices(parent, context));
    });
    validateController<ValidateController>(registry, context);
    saleController(registry, context);
    ServiceWindowRecords::hardUpdateController(registry, context);
    registry.setController("app_events_controller", [](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<AppEventsController>(parent);
    });
    localNotificationController(registry, context);
    seasonThemesController(registry);
}

void RegistrationTables::registerPlatformApplicationControllers(ControllerRegistry& registry, StartupContext& context) {
    registry.setController("server_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // Gives a clear message; calling an empty std::function would throw bad_function_call
        // instead.
        if (!context.serverServices) throw std::logic_error("no services for the server controller");
        auto server = std::make_unique<DesktopServerController>(context.serverServices(), parent);
        // Runs before the server is handed over, with a reference to it. The object stays at the
        // same address when its unique_ptr moves to the caller, so a receiver may keep that
        // address until the controller is destroyed.
        if (context.serverMade) context.serverMade(*server);
        return server;
    });
    statisticController<MobileStatisticController>(registry, context);
    mobileBankController(registry, context);
    registry.setController("purchase_controller", [&context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // Profile, user controller and statistics are fixed from the chain as it stands now, so
        // they need to be made earlier; much of what billingServices adds is looked up at use.
        const LevelServices level = LevelServices::resolve(parent, context.services);
        PurchaseController::Services s;
        s.user = level.user;
        s.userController = level.userController;
        s.statistics = level.statistics;
        if (context.services != nullptr) {
            s.componentManager = context.services->componentManager;
            s.scheduler = context.services->scheduler;
        }
        return std::make_unique<AndroidPurchaseController>(parent, s, billingServices(parent, context));
    });
    validateController<AndroidValidateController>(registry, context);
}

RegistrationTables::Registries RegistrationTables::makeRegistries(StartupContext& context) {
    Registries r;
    // The installers are passed in as functions that hold the context by reference. That
    // reference, and not a copy, matters: factories read context.models, context.controllers and
    // the like when they run, and so find the pointers that are set further down.
    r.components = std::make_unique<ComponentRegistry>(
        [&context](ComponentRegistry& registry) { installPlatformComponents(registry, context); });
    r.controllers = std::make_unique<ControllerRegistry>(
        [&context](ControllerRegistry& registry) { installPlatformControllers(registry, context); });
    r.models = std::make_unique<ModelRegistry>([&context](ModelRegistry& registry) { installPlatformModels(registry, context); });
    // Plain pointers to registries owned by the returned struct. Returning it moves the owners and
    // not the registries, so the pointers stay right until the caller lets the struct go.
    context.components = r.components.get();
    context.controllers = r.controllers.get();
    context.models = r.models.get();
    if (context.classes != nullptr) {
        SceneClasses::registerIn(*context.classes, {context.sceneSeed, context.runtime, context.reportError});
        LevelShopRecords::registerClasses(*context.classes);
        StoreRecords::registerClasses(*context.classes);
        LevelHudClasses::registerIn(*context.classes);
        context.classes->setClass<BaseControl, StartBoosterButtonControl, const ControlArgs&>(
            StartBoosterButtonControl::CONTROL_NAME);
        EventWindowRecords::registerClasses(*context.classes);
        StoryWindowRecords::registerClasses(*context.classes);
        OrganizerRecords::registerClasses(*context.classes);
        SaleWindowRecords::registerClasses(*context.classes);
        SaleControlClasses::registerIn(*context.classes);
    }
    return r;
}

void RegistrationTables::installPlatformModels(ModelRegistry& registry, StartupContext& context) {
    registry.setModel("system_data", [&context]() -> std::shared_ptr<IBaseData> {
        // Reads context.models when the model is made, not when its key is set, so the registry
        // being filled here may still be missing from the context at this point.
        return std::make_shared<SystemData>(context.models, context.settings);
    });
    registry.setModel("game_data", [&context]() -> std::shared_ptr<IBaseData> {
        return std::make_shared<GameData>(*context.models);
    });
    // This key has to give a UserData: userController casts the model to that class and throws
    // when the cast fails.
    registry.setModel<UserData>("user_data");
    registry.setModel<SplitData>("split_data");
    registry.setModel<TutorialData>("tutorial_data");
    registry.setModel<BalancePrototype>("proto_balance");
    registry.setModel<LevelPrototypeCollection>("proto_level_collection");
    registry.setModel<RewardPrototypeCollection>("proto_reward_collection");
    registry.setModel<BoosterPrototypeCollection>("proto_booster_collection");
    registry.setModel<StartBoosterPrototypeCollection>("start_proto_booster_collection");
    registry.setModel<VideoAdData>("video_ad_data");
    registry.setModel<SegmentationData>("segmentation_data");
    registry.setModel<BankData>("bank_data");
    registry.setModel<RatingData>("rating_data");
}

} // namespace wsp
