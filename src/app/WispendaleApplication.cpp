/*
 * Fills the application's registries with the map game's own components, controllers and models.
 * init() stores component records first, then control names and controller factories, then sets
 * queue options and a brancher on the stored records, and last the models and core controllers.
 * Little is built at that point: the factories run later and resolve their services from the
 * parent they are given. Two helpers gather the larger sets of services, mixing pointers fixed at
 * creation with functions that look again at each call. Many casts to map types depend on the
 * models and controllers registered at the end.
 */
#include "app/WispendaleApplication.h"

#include <stdexcept>
#include <vector>

#include "app/ThematicSaleRecords.h"
#include "app/PuzzleSaleRecords.h"
#include "app/EventWindowRecords.h"
#include "app/LevelShopRecords.h"
#include "app/MapHudRecords.h"
#include "app/PreLevelRecords.h"
#include "app/MapSplitData.h"
#include "app/MapSystemController.h"
#include "app/RegistrationTables.h"
#include "app/SaleWindowRecords.h"
#include "app/StoreRecords.h"
#include "app/StartupContext.h"
#include "app/StoryWindowRecords.h"
#include "app/WheelRecords.h"
#include "app/CheatPanelRecord.h"
#include "app/OrganizerRecords.h"
#include "map/events/EventsController.h"
#include "map/events/EndGameProcessorOnEventMap.h"
#include "map/events/EventsResourcesManager.h"
#include "map/events/SeasonThemesController.h"
#include "map/IMapSegmentationController.h"
#include "map/MapSegmentationController.h"
#include "core/ILocalNotificationController.h"
#include "data/server/IServerController.h"
#include "platform/anim/Scheduler.h"
#include "data/reward/TakeRewardComponentControllerMap.h"
#include "data/reward/TakeRewardComponentViewer.h"
#include "map/store/SaleItemControllerMap.h"
#include "store/sales/SaleController.h"
#include "core/ApplicationServices.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "data/UserData.h"
#include "level/GameComponentViewer.h"
#include "level/IEndGameProcessor.h"
#include "level/LevelServices.h"
#include "scene/Pools.h"
#include "core/registry/ComponentQueueConfig.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/registry/ControllerRegistry.h"
#include "core/registry/ModelRegistry.h"
#include "map/MapControllerRegistry.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/MapLevelPrototypeCollection.h"
#include "map/MapModuleUserData.h"
#include "map/VideoAdControllerMap.h"
#include "core/IVideoAdController.h"
#include "map/finale/MagicTimeComponentController.h"
#include "map/finale/MagicTimeComponentViewer.h"
#include "map/finale/MapGameComponentController.h"
#include "map/quests/CustomBackgroundsController.h"
#include "core/animation/PoolsGuiAnimations.h"
#include "core/animation/QuavlePlayer.h"
#include "map/finale/SplashEndComponentController.h"
#include "map/finale/SplashEndComponentViewer.h"
#include "map/quests/ScenariosController.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/travel/MapTravelComponentViewer.h"
#include "service_windows/IHardUpdateController.h"
#include "map/quests/EndGameProcessorMap.h"
#include "map/quests/GameComponentLogicBrancher.h"
#include "map/quests/QuestsController.h"
#include "data/BalancePrototype.h"
#include "data/reward/IRewardController.h"
#include "map/quests/StartLevelControllerMapPlatform.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/tutorial/TutorialController.h"
#include "core/environment/EnvironmentData.h"
#include "core/IEnvironmentController.h"
#include "services/environment/AppEventsController.h"
#include "services/environment/commands/CoreMobileInitEnvCmd.h"
#include "core/environment/EnvironmentURLs.h"
#include "core/sound/SoundManager.h"
#include "data/CurrentGameData.h"
#include "platform/storage/KeyValueStore.h"
#include "service_windows/RatingComponentController.h"
#include "service_windows/RatingData.h"

namespace wsp {

namespace {

using Strings = std::vector<std::string>;

// The map screen's controller over the chain's profile, game data and map controllers.
MapTravelComponentController::Services mapTravelServices(IBaseController* parent, const StartupContext& context) {
    // A snapshot taken when the screen is made. Pointers copied from it below stay fixed for the
    // controller's life, and the functions that capture them do not walk the chain again.
    const LevelServices level = LevelServices::resolve(parent, context.services);
    MapTravelComponentController::Services s;
    // Null if the profile is of another type. It fits because init() registers MapModuleUserData
    // under "user_data".
    s.user = dynamic_cast<MapModuleUserData*>(level.user);
    // These four pointers are set together or not at all. They point into the game data, which
    // must outlive the controller.
    if (const auto* game = dynamic_cast<const MapGameData*>(level.game)) {
        s.maps = &game->map();
        s.quests = &game->quests();
        s.scenarios = &game->scenarios();
        s.levels = &game->getLevelPrototypesCollection();
    }
    // The four map controllers are read here once, so they have to exist before the map screen is
    // made. One created later would not reach this screen.
    if (auto* map = dynamic_cast<MapGameController*>(level.gameController)) {
        s.scenariosController = map->scenariosController();
        s.questsController = map->questsController();
        s.backgrounds = map->backgroundsController();
        s.events = map->eventsController();
    }
    ApplicationServices* app = context.services;
    s.loader = app != nullptr ? app->loader : nullptr;
    if (level.urls != nullptr) s.share = level.urls->share();
    s.progress = context.progress;
    s.loadingRecords = context.statistics;
    s.statistics = level.statistics;
    s.config = context.config;
    SoundManager* sound = app != nullptr ? app->sound : nullptr;
    // The first of the pair is the music, the second all sound. The mute state is read at each
    // call, and without a sound manager both count as not muted.
    s.muted = [sound] {
        return sound != nullptr ? std::pair{sound->isMusicMuted(), sound->isAllSoundMuted()} : std::pair{false, false};
    };
    if (level.gameController != nullptr) {
        s.tutorial = dynamic_cast<TutorialController*>(level.gameController->tutorialController());
    }
    GameController* gameController = level.gameController;
    // The sale controller is fixed here, while the hard update controller below is fetched again
    // at each call.
    if (gameController != nullptr) s.sales = dynamic_cast<const ISaleController*>(gameController->saleController());
    s.hardUpdate = [gameController]() -> IHardUpdateController* {
        return gameController != nullptr ? dynamic_cast<IHardUpdateController*>(gameController->hardUpdateController()) : nullptr;
    };
    IUserController* users = level.userController;
    // The function can be called freely: without a user controller it does nothing.
    s.saveUser = [users] {
        if (users != nullptr) users->saveUser();
    };
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    SystemData* root = system != nullptr ? system->systemData() : nullptr;
    const auto* balance = root != nullptr ? dynamic_cast<const BalancePrototype*>(&root->balance()) : nullptr;
    // The balance is fixed at creation, but its prototype is fetched and tested at each call,
    // since it may be null. Without either the level is 0.
    s.wheelForceOpenLevel = [balance] {
        return balance != nullptr && balance->getWheelOfFortuneProto() ? balance->getWheelOfFortuneProto()->getForceOpenLevel() : 0;
    };
    // The pools are tested at each call, so they may be set after the screen is made. Until then
    // the result is a constant 0.0.
    s.random = [app] { return app != nullptr && app->pools ? app->pools->random() : 0.0; };
    // Asked at each call: the mediators can be unregistered after a data removal.
    s.pushSetUp = [system] {
        IEnvironmentController* environment = system != nullptr ? system->environmentController() : nullptr;
        // The command is sent only while its mediator is registered. Otherwise the request is
        // dropped, not kept for later.
        if (environment != nullptr && environment->hasMediator(IEnvironmentController::CORE_MOBILE_MEDIATOR)) {
            environment->sendCommand(CoreMobileInitEnvCmd());
        }
    };
    // The organizer's and the map's rating prompt after a won level, asked when the map decides.
    const auto* ratingData = root != nullptr ? dynamic_cast<const RatingData*>(&root->rating()) : nullptr;
    KeyValueStore* config = context.config;
    UserData* player = level.user;
    // The answer joins three sources: the rating data's rule, the stored answer and the last game
    // in the profile. Level, end reason and coins are read at the call, so it has to be asked
    // after the level's result is in the profile.
    s.ratingAfterLevelDue = [ratingData, config, player] {
        if (ratingData == nullptr || player == nullptr) return false;
        // The test is for the key's presence, not its value, so a stored "false" would also count
        // as answered. Without a store the player counts as not having answered.
        const bool answered = config != nullptr && config->contains(RatingComponentController::RATING_AFTER_LEVEL);
        const CurrentGameData& game = player->m_currentGame();
        return ratingData->afterLevelDue(answered, game.levelIdent(), game.endGameReason(), player->coinValue());
    };
    GameController* videoAds = level.gameController;
    // The placement name is passed on unchanged, and a missing video controller means the button
    // is not offered.
    s.videoAdOffered = [videoAds](const std::string& placement) {
        auto* controller = videoAds != nullptr ? dynamic_cast<IVideoAdController*>(videoAds->videoAdController()) : nullptr;
        return controller != nullptr && controller->checkShowVideoAdButton(placement);
    };
    return s;
}

// The events controller over the chain's profile, events file, clock and map controllers; the
// platform controllers it asks (segmentation, notifications, themes, the level start) are looked up
// at each call, since the map's controllers are made before them.
EventsController::Services eventsServices(IBaseController* parent, const StartupContext& context) {
    // Resolved once, when the events controller is made. The pointers to the profile, clock and
    // game controller stay those of this moment, and just what hangs below them is looked up
    // later.
    const LevelServices level = LevelServices::resolve(parent, context.services);
    EventsController::Services s;
    s.user = dynamic_cast<MapModuleUserData*>(level.user);
    const auto* game = dynamic_cast<const MapGameData*>(level.game);
    if (game != nullptr) s.events = &game->events();
    // Counts the main level collection at each call, so 120 levels give 120. With no map game data
    // the count is 0.
    s.mainLevelCount = [game] { return game != nullptr ? static_cast<std::int32_t>(game->getLevelPrototypesCollection().length()) : 0; };
    const IServerController* clock = level.clock;
    // The time comes from the server controller, not the device clock. Without one it is 0.0,
    // which a caller cannot tell from a real zero time.
    s.now = [clock] { return clock != nullptr ? clock->serverTime() : 0.0; };
    IUserController* users = level.userController;
    s.saveUser = [users] {
        if (users != nullptr) users->saveUser();
    };
    ApplicationServices* app = context.services;
    s.components = app != nullptr ? app->componentManager : nullptr;
    s.scheduler = context.scheduler;
    GameController* gameController = level.gameController;
    s.startLevel = [gameController]() -> StartLevelController* {
        return gameController != nullptr ? gameController->startLevelController() : nullptr;
    };
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    // No theme controller and no active theme both give an empty list.
    s.activeThemes = [system]() -> std::vector<std::string> {
        auto* themes = system != nullptr ? dynamic_cast<SeasonThemesController*>(system->seasonThemesController()) : nullptr;
        return themes != nullptr ? themes->activeThemes() : std::vector<std::string>{};
    };
    auto* segmentation = dynamic_cast<IMapSegmentationController*>(level.segmentation);
    // These two hooks are set only when the segmentation controller has the map's interface.
    // Otherwise they stay as Services initialises them, and calling an empty std::function throws
    // std::bad_function_call.
    if (segmentation != nullptr) {
        s.cashMultiplier = [segmentation](const std::string& ident) { return segmentation->getEventCashMultiplier(ident); };
        s.stageRewards = [segmentation](const std::string& ident, std::int32_t stage) {
            return segmentation->getEventStageRewards(ident, stage);
        };
    }
    // One lookup shared by the two hooks below, each of which holds its own copy. The controller
    // is fetched anew every time, and without one scheduling and cancelling do nothing.
    auto notifications = [gameController]() -> ILocalNotificationController* {
        return gameController != nullptr ? dynamic_cast<ILocalNotificationController*>(gameController->localNotificationController())
                                         : nullptr;
    };
    s.scheduleNotification = [notifications](const std::string& ident, std::int32_t hours) {
        if (ILocalNotificationController* n = notifications()) n->scheduleEventNotification(ident, hours);
    };
    s.cancelNotification = [notifications](const std::string& ident) {
        if (ILocalNotificationController* n = notifications()) n->cancelEventNotificationByIdent(ident);
    };
    IAssetLoader* loader = app != nullptr ? app->loader : nullptr;
    const std::string share = level.urls != nullptr ? level.urls->share() : std::string();
    // Each call makes a new resources manager, which the caller owns. The loader is held as a raw
    // pointer and the share address as a string copy, so the string stays valid whatever happens
    // to the URLs.
    s.resources = [loader, share](IBaseController* owner) {
        return std::make_unique<EventsResourcesManager>(owner, EventsResourcesManager::Services{loader, share});
    };
    return s;
}

} // namespace

// The order of the numbered steps matters where a later one reads what an earlier one stored: the
// queue settings and the brancher need the component records. The controllers and models can come
// late, because the factories that use them run after this function.
void WispendaleApplication::init() {
    log(*this, "start init component registry");
    const ControllerAccessLevel::Key key = controllerKey();
    // The component registry is dereferenced here, and the controller and model registries further
    // down, so the context must hold all three before init() is called.
    ComponentRegistry& components = *_context.components;

    // 1. Records: the game's own keys and its replacements of platform records.
    {
        // The factory keeps the context's address, not a copy. Services put into the context after
        // this point are therefore seen when the window is made, and the context must outlive the
        // record.
        StartupContext* context = &_context;
        components.setInfo(key, "component_map_travel",
                           std::make_shared<ComponentRegistryInfo>(
                               "component_map_travel",
                               [context](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                                   // The services are gathered anew for each map screen, so a
                                   // screen opened again gets fresh pointers.
                                   return std::make_shared<MapTravelComponentController>(viewer, parent,
                                                                                         mapTravelServices(parent, *context));
                               },
                               [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                                   return std::make_shared<MapTravelComponentViewer>(args);
                               },
                               100, 0.01));
    }
    components.setInfo(key, "component_organizer", OrganizerRecords::organizer(_context));
    // Each record is stored under the key it carries itself, so key and record cannot differ here.
    for (const auto& record : WheelRecords::records(_context)) components.setInfo(key, record->componentName(), record);
    // The developer panel exists only in debug builds.
    if (_context.debugEnabled) components.setInfo(key, "component_cheat_panel", CheatPanelRecord::record(_context));
    {
        StartupContext* context = &_context;
        components.setInfo(
            key, "component_game",
            std::make_shared<ComponentRegistryInfo>(
                "component_game",
                [context](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                    GameComponentController::Services s;
                    // The services below are taken from this one result, so the game controller,
                    // profile and processors of a screen come from the same chain.
                    s.level = LevelServices::resolve(parent, context->services);
                    // A new processor for every game screen.
                    std::unique_ptr<IBaseController> made = context->controllers->getController("end_game_processor", parent);
                    // The registry returns a plain controller, and the cast asks whether it is
                    // also an end of game processor. If not, made still owns the object and
                    // deletes it on leaving the factory, and the screen gets no processor from
                    // here.
                    if (auto* processor = dynamic_cast<IEndGameProcessor*>(made.get())) {
                        // Ownership moves only after the cast has succeeded. Without the release
                        // two pointers would own the same object and delete it twice.
                        made.release();
                        s.endGameProcessor.reset(processor);
                    }
                    ApplicationServices* services = context->services;
                    s.random = [services] { return services != nullptr && services->pools ? services->pools->random() : 0.0; };
                    s.dialogs = context->dialogs;
                    MapGameComponentController::MapServices m;
                    m.user = dynamic_cast<MapModuleUserData*>(s.level.user);
                    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
                    if (SystemData* root = system != nullptr ? system->systemData() : nullptr) {
                        // Stays at its default when the chain has no system data, and becomes null
                        // when the balance is of another type.
                        m.balance = dynamic_cast<const BalancePrototype*>(&root->balance());
                    }
                    if (auto* map = dynamic_cast<MapGameController*>(s.level.gameController)) m.events = map->eventsController();
                    // This copies the user, the events and the level services, so it must come
                    // after they are set and before s and m are moved into the controller. Like
                    // the main processor it is made anew for each game screen.
                    m.endGameProcessorEvents = std::make_shared<EndGameProcessorOnEventMap>(
                        parent, s.level, EndGameProcessorOnEventMap::EventServices{m.user, m.events});
                    return std::make_shared<MapGameComponentController>(viewer, parent, std::move(s), std::move(m));
                },
                [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                    return std::make_shared<GameComponentViewer>(args);
                },
                1000, 0.001));
    }
    components.setInfo(key, "component_get_moves_2", LevelShopRecords::getMoves(_context));
    for (const auto& record : MapHudRecords::mapRecords()) components.setInfo(key, record->componentName(), record);
    components.setInfo(key, "component_more_stars", PreLevelRecords::moreStars());
    components.setInfo(key, "component_start_boosters", PreLevelRecords::startBoosters());
    components.setInfo(key, "component_event_levelcap_window", EventWindowRecords::levelCapWindow(_context));
    components.setInfo(key, "component_event_ruler_window", EventWindowRecords::rulerWindow(_context));
    components.setInfo(key, "component_event_safe_window", EventWindowRecords::safeWindow(_context));
    // Turns each sale type into a key and picks its window: "virtual" becomes
    // component_sales_type_virtual. The queue settings below build their names from the same list
    // and prefix, so a change of the prefix has to be made in both places.
    for (const std::string& type : RegistrationTables::saleTypes()) {
        const std::string name = "component_sales_type_" + type;
        if (type == "virtual") {
            components.setInfo(key, name, SaleWindowRecords::virtualWindow(_context, true));
            continue;
        }
        if (type == "real") {
            components.setInfo(key, name, SaleWindowRecords::realWindow(_context, true));
            continue;
        }
        // True only when the type starts with the prefix: "thematic_a" matches at position 0,
        // while "a_thematic_" does not. The full key, not the bare type, goes to the record.
        if (type.rfind("thematic_", 0) == 0) {
            components.setInfo(key, name, ThematicSaleRecords::window(name, _context, true));
            continue;
        }
        // The rest are the two puzzle sales.
        components.setInfo(key, name, PuzzleSaleRecords::window(name, _context));
    }
    components.setInfo(key, "component_buy_start_boosters", PreLevelRecords::buyStartBoosters());
    // The flag asks for the bank window with the map's controller.
    components.setInfo(key, "component_new_bank", StoreRecords::newBank(true));
    components.setInfo(key, "component_character_above_window", LevelShopRecords::characterAboveWindow(_context));
    {
        StartupContext* context = &_context;
        components.setInfo(
            key, "component_take_reward",
            std::make_shared<ComponentRegistryInfo>(
                "component_take_reward",
                [context](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                    const LevelServices level = LevelServices::resolve(parent, context->services);
                    IRewardController* rewards =
                        level.gameController != nullptr ? dynamic_cast<IRewardController*>(level.gameController->rewardController()) : nullptr;
                    // The controller's Rewarding is filled by dereferencing these three pointers,
                    // so none may be null. The factory throws std::logic_error instead of making a
                    // window that has no rewards or profile to work on.
                    if (rewards == nullptr || level.userController == nullptr || level.user == nullptr) {
                        throw std::logic_error("component_take_reward: no reward controller or profile");
                    }
                    return std::make_shared<TakeRewardComponentControllerMap>(
                        static_cast<TakeRewardComponentViewer&>(viewer), parent,
                        TakeRewardComponentController::Rewarding{*rewards, *level.userController, *level.user});
                },
                [context](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                    BitmapFontPtr font = context->font;
                    // The font lookup ignores the name it is asked for and returns the context's
                    // one font. The font is captured by value when the viewer is made, so a later
                    // change in the context affects new windows only.
                    RewardView::Services views{args.assetManager, {}, [font](const std::string&) { return font; }};
                    return std::make_shared<TakeRewardComponentViewer>(
                        args, views, args.services != nullptr ? args.services->localization() : nullptr);
                },
                30000, 0, true));
    }
    {
        StartupContext* context = &_context;
        components.setInfo(key, "component_splash_end",
                           std::make_shared<ComponentRegistryInfo>(
                               "component_splash_end",
                               [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                                   return std::make_shared<SplashEndComponentController>(viewer, parent);
                               },
                               [context](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                                   ApplicationServices* services = context->services;
                                   return std::make_shared<SplashEndComponentViewer>(args, [services] {
                                       // The fallback here is 0.5, the middle of the range from 0
                                       // to 1, where the map and game screens fall back to 0.0.
                                       return services != nullptr && services->pools ? services->pools->random() : 0.5;
                                   });
                               },
                               30030, 0, true));
    }
    {
        StartupContext* context = &_context;
        components.setInfo(
            key, "component_magic_time",
            std::make_shared<ComponentRegistryInfo>(
                "component_magic_time",
                [context](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                    const LevelServices level = LevelServices::resolve(parent, context->services);
                    MagicTimeComponentController::Services s;
                    // The profile and the events are fixed when the window is made. Either can be
                    // null, the events when the game controller is not the map's.
                    s.user = dynamic_cast<MapModuleUserData*>(level.user);
                    if (auto* map = dynamic_cast<MapGameController*>(level.gameController)) s.events = map->eventsController();
                    return std::make_shared<MagicTimeComponentController>(viewer, parent, s);
                },
                [context](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
                    ApplicationServices* services = context->services;
                    // The bonus-phase library's players come from the level's animation pool.
                    return std::make_shared<MagicTimeComponentViewer>(
                        args, [services](const std::string& movie) -> std::shared_ptr<QuavlePlayer> {
                            // All three links are tested at each call, so the viewer may be made
                            // before the pools or their animations exist. A movie asked for too
                            // early gives null, which the viewer has to expect.
                            if (services == nullptr || !services->pools || !services->pools->guiAnimations) return nullptr;
                            return services->pools->guiAnimations->animationFromPOOL(movie);
                        });
                },
                30031));
    }
    components.setInfo(key, "component_new_start_boosters", PreLevelRecords::newStartBoosters());
    // The windows a scenario opens over the map, in place of the plain records above.
    components.setInfo(key, "component_cinema", StoryWindowRecords::cinema(_context));
    components.setInfo(key, "component_dialog", StoryWindowRecords::dialog(_context));
    components.setInfo(key, "component_letter", StoryWindowRecords::letter(_context));
    components.setInfo(key, "component_animation_movie", StoryWindowRecords::movie(_context));
    components.setInfo(key, "component_decor_choice", StoryWindowRecords::decorChoice(_context));
    // The timed events' windows, in place of the plain records above.
    for (const auto& record : EventWindowRecords::records()) components.setInfo(key, record->componentName(), record);

    // 2. Controls, after the platform's.
    std::vector<std::string>& controls = components.registeredControls(key);
    // The names are appended to the registry's own list through a reference and not checked for
    // duplicates. Running init() twice would list each of them twice.
    for (const char* control : {"control_organizer", "control_organizer_character", "control_reward",
                                "component_organizer_popup", "control_event_button", "control_event_ruler",
                                "control_event_ruler_mark", "control_getmoves_goals"}) {
        controls.emplace_back(control);
    }

    // 3. The game's processors and the map's level start.
    ControllerRegistry& controllers = *_context.controllers;
    {
        StartupContext* context = &_context;
        // The map's end of level over the chain's profile, balance, rewards and events.
        controllers.setController("end_game_processor", [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
            // This factory runs once for each request, and the game screen's factory above makes
            // such a request for every new screen. The profile, balance, rewards and events are
            // therefore those of the chain at that moment.
            const LevelServices level = LevelServices::resolve(parent, context->services);
            EndGameProcessorMap::MapServices m;
            m.user = dynamic_cast<MapModuleUserData*>(level.user);
            ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
            if (SystemData* root = system != nullptr ? system->systemData() : nullptr) {
                m.balance = dynamic_cast<const BalancePrototype*>(&root->balance());
            }
            if (level.gameController != nullptr) {
                // Null when the reward controller lacks this interface, just as when there is no
                // game controller.
                m.rewards = dynamic_cast<IRewardController*>(level.gameController->rewardController());
            }
            if (auto* map = dynamic_cast<MapGameController*>(level.gameController)) m.events = map->eventsController();
            m.config = context->config;
            GameController* game = level.gameController;
            // The application events controller is looked up when an event is sent, not when the
            // processor is made. Both senders below share this lookup, and if it finds nothing the
            // event is dropped.
            auto appEvents = [game]() -> IAppEventsController* {
                return game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
            };
            m.sendLevelsAchieved = [appEvents](const std::string& levelIdent) {
                if (IAppEventsController* events = appEvents()) events->sendLevelsAchieved(levelIdent);
            };
            m.sendCompletedTutorial = [appEvents] {
                if (IAppEventsController* events = appEvents()) events->sendCompletedTutorial();
            };
            // The level services are passed beside the map's own, and m is moved, so nothing may
            // read it after this line.
            return std::make_unique<EndGameProcessorMap>(parent, level, std::move(m));
        });
    }
    // The application events the map's level end sends, in place of the platform's plain record.
    controllers.setController(ControllerRegistry::APP_EVENTS_CONTROLLER,
                              [](IBaseController* parent) -> std::unique_ptr<IBaseController> {
                                  return std::make_unique<AppEventsController>(parent);
                              });
    // The map's sale items: pictures by chapter, no start inside an event map.
    controllers.setController(SaleController::ITEM_KEY, [](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<SaleItemControllerMap>(parent);
    });

    {
        // The scenarios' bundles over the map game's data, the profile and the asset loader.
        StartupContext* context = &_context;
        controllers.setController(MapControllerRegistry::CONTROLLER_SCENARIOS,
                                  [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
                                      const LevelServices level = LevelServices::resolve(parent, context->services);
                                      ScenariosController::Services s;
                                      s.user = dynamic_cast<MapModuleUserData*>(level.user);
                                      // Quests, scenarios and dialogs are pointers into the game
                                      // data, while the intro characters are copied, with an empty
                                      // string when the map names none. With other game data all
                                      // four keep their defaults.
                                      if (const auto* game = dynamic_cast<const MapGameData*>(level.game)) {
                                          s.quests = &game->quests();
                                          s.scenarios = &game->scenarios();
                                          s.dialogs = &game->getDialogPrototypesCollection();
                                          s.introCharacters = game->map().m_introAtlasCharacters().value_or("");
                                      }
                                      s.loader = context->services != nullptr ? context->services->loader : nullptr;
                                      // The share address is read from the parent's system data,
                                      // not from the resolved services, and stays at its default
                                      // without a parent or data.
                                      if (SystemData* root = parent != nullptr ? parent->systemData() : nullptr) {
                                          s.share = root->environment().urls().share();
                                      }
                                      return std::make_unique<ScenariosController>(parent, std::move(s));
                                  });
    }
    {
        // The quests over the profile and game data of the chain; the level start is asked for
        // when needed, since it is made after the quests.
        StartupContext* context = &_context;
        controllers.setController(MapControllerRegistry::CONTROLLER_QUESTS,
                                  [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
                                      const LevelServices level = LevelServices::resolve(parent, context->services);
                                      QuestsController::Services s;
                                      s.user = dynamic_cast<MapModuleUserData*>(level.user);
                                      if (const auto* game = dynamic_cast<const MapGameData*>(level.game)) {
                                          s.quests = &game->quests();
                                          s.scenarios = &game->scenarios();
                                      }
                                      // The manager is read from the context when the quests are
                                      // made, so it must be there before the game controller's
                                      // chain is built. Later changes do not reach this
                                      // controller.
                                      s.componentManager =
                                          context->services != nullptr ? context->services->componentManager : nullptr;
                                      s.statistics = level.statistics;
                                      IUserController* users = level.userController;
                                      s.saveUser = [users] {
                                          if (users != nullptr) users->saveUser();
                                      };
                                      GameController* game = level.gameController;
                                      // The game controller's address is kept and its level start
                                      // fetched at each call. The result can be null early on,
                                      // before the level start has been made.
                                      s.startLevel = [game]() -> StartLevelController* {
                                          return game != nullptr ? game->startLevelController() : nullptr;
                                      };
                                      return std::make_unique<QuestsController>(parent, std::move(s));
                                  });
    }

    // 4. Queue settings, on the records stored now; each record its own lists.
    auto queue = [&](const std::string& name, std::int32_t priority, bool removedByMapAndGame) {
        // Stays without a value unless the flag is set, which differs from an empty list. With the
        // flag it names eventMap and gamescene.
        std::optional<Strings> removing;
        if (removedByMapAndGame) removing = Strings{"eventMap", "gamescene"};
        // The settings go onto the record stored under the name at this moment. A record put under
        // the same key later would not carry them, so the calls must follow the registrations
        // above.
        const auto found = components.registeredComponents().find(name);
        // A name with no record is skipped without an error, so a misspelled name shows only as a
        // window without queue settings.
        if (found == components.registeredComponents().end() || !found->second) return;
        // Each call makes its own config and replaces one set before. For "component_event_end"
        // that is priority 4, the two names above as the removing list and "scenario" as the last
        // list.
        found->second->queueConfig = std::make_shared<ComponentQueueConfig>(priority, removing, Strings{"scenario"});
    };
    queue("component_prize_for_hard_update", 1, false);
    queue("component_start_boosters", 1, false);
    // Each sale window gets priority 2, whichever kind of window the type was given above.
    for (const std::string& type : RegistrationTables::saleTypes()) queue("component_sales_type_" + type, 2, true);
    queue("component_new_start_boosters", 3, false);
    for (const char* event : {"component_event_start", "component_event_safe_window", "component_event_levelcap_window",
                              "component_event_ruler_window"}) {
        // These four event windows share priority 3 with the new start boosters, but unlike them
        // also carry the removing list.
        queue(event, 3, true);
    }
    queue("component_event_end", 4, true);

    // 5. The game screen's brancher.
    if (auto game = components.getInfo(key, "component_game")) {
        StartupContext* context = &_context;
        // The brancher is made later from a system controller, so the profile is read from that
        // controller's data. It is null without system data or with a profile of another type,
        // while the component manager and scheduler come from the context.
        game->setLogicBranching([context](ISystemController* system) -> std::shared_ptr<IComponentLogicBrancher> {
            SystemData* root = system != nullptr ? system->systemData() : nullptr;
            UserData* user = root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
            GameComponentLogicBrancher::Services s;
            s.componentManager = context->services != nullptr ? context->services->componentManager : nullptr;
            s.user = user;
            s.scheduler = context->scheduler;
            return std::make_shared<GameComponentLogicBrancher>(system, std::move(s));
        });
    }

    // 6. Models: the map's level chain, game data and profile under the platform's keys.
    ModelRegistry& models = *_context.models;
    // The type alone is enough for the models registered this way. The game data below needs a
    // factory, because its constructor takes the model registry.
    models.setModel<MapLevelPrototypeCollection>("proto_level_collection");
    // The factories outlive this object: they hold the context, never the application.
    StartupContext* context = &_context;
    models.setModel("game_data", [context]() -> std::shared_ptr<IBaseData> {
        // The registry is dereferenced when the model is made, not here. Returning MapGameData is
        // what lets the casts in the factories above find quests, scenarios and events.
        return std::make_shared<MapGameData>(*context->models);
    });
    // The casts to MapModuleUserData above depend on this entry. With another profile type they
    // would give null, and the map's services would run without a profile.
    models.setModel<MapModuleUserData>("user_data");
    models.setModel<MapSplitData>("split_data");

    // 7. The core controllers the map replaces.
    controllers.setController("game_controller", [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // The game controller is handed these factories instead of finished controllers. Each
        // receives its own parent p and resolves the chain from there when it is called, not when
        // the game controller's factory starts.
        MapGameController::Factories factories;
        factories.events = [context](IBaseController* p) -> std::unique_ptr<IEventsController> {
            // The events services are collected here, so what the chain already holds at this call
            // decides which of their pointers are set.
            return std::make_unique<EventsController>(p, eventsServices(p, *context));
        };
        factories.backgrounds = [context](IBaseController* p) -> std::unique_ptr<ICustomBackgroundsController> {
            const LevelServices level = LevelServices::resolve(p, context->services);
            CustomBackgroundsController::Services s;
            s.user = dynamic_cast<MapModuleUserData*>(level.user);
            // The config is a pointer into the game data and needs no map type, so plain game data
            // will do.
            if (level.game != nullptr) s.backgroundsConfig = &level.game->getBackgroundsConfig();
            s.loader = context->services != nullptr ? context->services->loader : nullptr;
            if (SystemData* root = p != nullptr ? p->systemData() : nullptr) s.share = root->environment().urls().share();
            return std::make_unique<CustomBackgroundsController>(p, std::move(s));
        };
        // The map lookups above depend on this type: under another game controller their casts to
        // MapGameController give null, and quests, events and backgrounds are missing.
        return std::make_unique<MapGameController>(parent, *context->controllers, context->services, std::move(factories));
    });
    controllers.setController("system_controller", [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        // The system services are collected when the controller is made, so the context can still
        // be completed after init().
        return std::make_unique<MapSystemController>(parent, context->systemServices());
    });
    controllers.setController("start_level_controller", [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<StartLevelControllerMapPlatform>(parent, RegistrationTables::startLevelServices(parent, *context));
    });
    controllers.setController("video_ad_controller", [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        VideoAdControllerMap::MapServices map;
        // Read from the profile at each call, so it follows the player into and out of an event
        // map. Without system data or a map profile the answer is false. The parent is captured as
        // a raw pointer and must outlive the video controller.
        map.enteredMapEvent = [parent] {
            SystemData* root = parent != nullptr ? parent->systemData() : nullptr;
            auto* user = root != nullptr ? dynamic_cast<MapModuleUserData*>(&root->god()) : nullptr;
            return user != nullptr && user->enteredMapEvent != nullptr;
        };
        // The component manager is passed as the source of component events, and is null when the
        // context has no services.
        map.componentEvents = context->services != nullptr ? context->services->componentManager : nullptr;
        return std::make_unique<VideoAdControllerMap>(parent, RegistrationTables::videoAdServices(parent, *context),
                                                      std::move(map));
    });
    controllers.setController("segmentation_controller", [context](IBaseController* parent) -> std::unique_ptr<IBaseController> {
        return std::make_unique<MapSegmentationController>(parent, RegistrationTables::segmentationServices(*context));
    });
    log(*this, "end init component registry");
}

} // namespace wsp
