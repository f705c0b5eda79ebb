/*
 * Builds the registry entry of the cheat panel and the set of callbacks through which its
 * controller reaches the running game. record() only stores two factories; services() runs when
 * the controller factory is called, because only then is there a parent from which to resolve the
 * level's services. Most callbacks capture plain pointers and answer with null, an empty value or
 * no action when a pointer is missing. The debug overlay sits in a shared slot made by record(),
 * so panels opened one after another from the same entry write on the same overlay.
 */
#include "app/CheatPanelRecord.h"

#include <SDL.h>

#include "app/StartupContext.h"
#include "core/ApplicationServices.h"
#include "core/DebugAppDisplay.h"
#include "core/ILocalNotificationController.h"
#include "core/ISystemController.h"
#include "core/Logger.h"
#include "core/SplitData.h"
#include "core/SystemData.h"
#include "core/components/ComponentManager.h"
#include "core/environment/EnvironmentData.h"
#include "core/registry/ModelRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/BoosterPrototypeCollection.h"
#include "data/server/DesktopServerController.h"
#include "data/user/UserController.h"
#include "level/GameController.h"
#include "level/IGameScreenController.h"
#include "level/LevelServices.h"
#include "level/tutorial/TutorialController.h"
#include "map/IScenariosController.h"
#include "map/MapGameController.h"
#include "map/MapGameData.h"
#include "map/MapModuleUserData.h"
#include "map/travel/MapTravelComponentController.h"
#include "map/windows/dev/CheatComponentController.h"
#include "map/windows/dev/CheatComponentViewer.h"
#include "map/windows/dev/ConfigChecker.h"
#include "platform/display/Stage.h"
#include "services/statistics/DesktopStatisticPreprocessor.h"
#include "platform/native/Clipboard.h"
#include "platform/storage/KeyValueStore.h"
#include "services/segmentation/SegmentationController.h"
#include "store/sales/SaleController.h"

namespace wsp {

namespace {

// Callbacks keep the application and come here at each call, so they get the manager that is set
// at that moment, or null.
ComponentManager* managerOf(ApplicationServices* app) { return app != nullptr ? app->componentManager : nullptr; }

// The pointers resolved here stay fixed for the controller that receives them. The callbacks own
// none of the services behind them, so those must outlive the panel.
CheatComponentController::Services services(IBaseController* parent, StartupContext& context,
                                            const std::shared_ptr<std::unique_ptr<DebugAppDisplay>>& overlay) {
    const LevelServices level = LevelServices::resolve(parent, context.services);
    ApplicationServices* app = context.services;
    CheatComponentController::Services s;
    // The cast gives null both for no user and for a user of another type, so the controller may
    // receive a null profile.
    s.user = dynamic_cast<MapModuleUserData*>(level.user);
    IUserController* users = level.userController;
    s.saveUser = [users] {
        if (users != nullptr) users->saveUser();
    };
    const auto* game = dynamic_cast<const MapGameData*>(level.game);
    s.levels = [game]() -> const ILevelPrototypeCollection* { return game != nullptr ? &game->getLevelPrototypesCollection() : nullptr; };
    s.quests = [game]() -> const QuestsData* { return game != nullptr ? &game->quests() : nullptr; };
    GameController* gameController = level.gameController;
    // The map controller is cast at the time of the call. A null game controller, one that is not
    // the map's, and a map without scenarios all end in nullopt, since dynamic_cast of a null
    // pointer is null again.
    s.currentMapIdent = [gameController]() -> std::optional<std::string> {
        auto* map = dynamic_cast<MapGameController*>(gameController);
        IScenariosController* scenarios = map != nullptr ? map->scenariosController() : nullptr;
        if (scenarios == nullptr) return std::nullopt;
        return scenarios->calculateCurrentMapIdent();
    };
    s.reloadMap = [app] {
        ComponentManager* manager = managerOf(app);
        // The open check comes before takeController, so with the map closed the request ends here
        // and no controller is taken.
        if (manager == nullptr || !manager->isOpened("component_map_travel")) return;
        if (auto* map = dynamic_cast<MapTravelComponentController*>(manager->takeController("component_map_travel").get())) {
            map->loadCurrentMap(false);
        }
    };
    // The scene is looked up anew at each call instead of being captured, so the panel follows the
    // screen that is there now. The result is null when no game screen controller is found.
    s.scene = [app]() -> std::shared_ptr<IGameScene> {
        ComponentManager* manager = managerOf(app);
        auto* screen = manager != nullptr ? dynamic_cast<IGameScreenController*>(
                                                manager->takeController(CheatComponentController::GAME).get())
                                          : nullptr;
        return screen != nullptr ? screen->gameScene() : nullptr;
    };
    s.tutorialActivity = [gameController](bool on) {
        auto* tutorial = gameController != nullptr ? dynamic_cast<TutorialController*>(gameController->tutorialController()) : nullptr;
        if (tutorial != nullptr) tutorial->setActivity(on);
    };
    // An empty list stands for both no game data and a booster collection of another class, so the
    // panel can loop over it without a check.
    s.boosters = [game] {
        const auto* boosters = game != nullptr ? dynamic_cast<const BoosterPrototypeCollection*>(&game->getBoosterPrototypesCollection())
                                               : nullptr;
        return boosters != nullptr ? boosters->boosterPrototypes() : std::vector<std::shared_ptr<BoosterPrototype>>{};
    };
    s.addUnlimLifeTimer = [users](double ms) {
        if (users != nullptr) users->addUnlimLifeTimer(ms);
    };
    s.scheduleTestNotification = [gameController](std::int32_t seconds) {
        auto* n = gameController != nullptr ? dynamic_cast<ILocalNotificationController*>(gameController->localNotificationController())
                                            : nullptr;
        if (n != nullptr) n->scheduleTestNotification(seconds);
    };
    // Raised again so that it leaves the handler: the uncaught-error hook reports it.
    s.reportError = [](std::exception_ptr error) { std::rethrow_exception(error); };
    s.config = context.config;
    // The storage folder is the one that holds the config file: a file at data/player/config gives
    // data/player. Without a config the path stays empty.
    if (context.config != nullptr) s.storage = context.config->file().parent_path();
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    // Finds the desktop server at each use, and gives null when there is no system or the server
    // controller is of another class. The callbacks below copy this small function instead of
    // holding a server pointer.
    auto server = [system]() -> DesktopServerController* {
        return system != nullptr ? dynamic_cast<DesktopServerController*>(system->serverController()) : nullptr;
    };
    s.setServerTimeOffset = [server](double ms) {
        if (DesktopServerController* store = server()) store->serverTimeOffset(ms);
    };
    s.closeLog = [] {
        if (Logger* logger = Logger::current()) logger->closeStream();
    };
    KeyValueStore* config = context.config;
    auto* records = dynamic_cast<DesktopStatisticPreprocessor*>(context.statistics);
    // Four writers are stopped: the user controller, the server store, the config and the
    // statistics. Each has its own null check, so a missing one does not keep the others from
    // being stopped.
    s.blockSaves = [users, server, config, records] {
        if (auto* user = dynamic_cast<UserController*>(users)) user->blockSaves();
        if (DesktopServerController* store = server()) store->blockSaves();
        if (config != nullptr) config->seal();
        // The queue would make its file again in the emptied folder, and post the old player's records.
        if (records != nullptr) records->stopForGood();
    };
    // Writes the given profile in place of the running one. done(false) comes at once, with
    // nothing written, when there is no desktop store or it is already blocked; otherwise
    // done(true) comes from the store's callback.
    s.saveProfile = [users, server](std::shared_ptr<MapModuleUserData> profile, std::function<void(bool)> done) {
        DesktopServerController* store = server();
        if (store == nullptr || store->blocked()) {
            done(false);
            return;
        }
        // The running player's saves are blocked before the write, so that a later save of his
        // does not replace the profile being stored.
        if (auto* user = dynamic_cast<UserController*>(users)) user->blockSaves();
        Value state = Value::object();
        profile->writeExternal(state);
        // The store itself is blocked in the callback and not before the call, so the block cannot
        // stand in the way of this write. It precedes done, so whatever done starts finds the
        // store already blocked.
        store->savePlayerInfo(state, [store, done] {
            store->blockSaves();
            done(true);
        });
    };
    // Ends the run the ordinary way, as closing the window does.
    s.quit = [] {
        // SDL copies the event into its queue, so a local variable is enough; the quit is handled
        // when the event loop reaches it, not inside this call.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    };
    SystemData* root = system != nullptr ? system->systemData() : nullptr;
    ModelRegistry* models = context.models;
    // The capture copies s.storage at this point, so this has to stay below the line that fills
    // it.
    s.makeChecker = [parent, game, models, root, app, overlay, font = context.font, storage = s.storage] {
        ConfigChecker::Services c;
        c.storage = storage;
        c.game = [game] { return game; };
        c.makeGameData = [models]() -> std::shared_ptr<SerializableData> {
            return models != nullptr ? std::dynamic_pointer_cast<SerializableData>(models->getModel("game_data")) : nullptr;
        };
        c.profileVersion = [root]() -> Value {
            const auto* user = root != nullptr ? dynamic_cast<const UserData*>(&root->god()) : nullptr;
            return user != nullptr ? Value(user->getVersion()) : Value();
        };
        c.platformVersion = [root] { return root != nullptr ? root->environment().settings().platformVersion : std::string(); };
        // Without a stage there is nothing to draw on, and the text goes to the log instead.
        c.show = [app, overlay, font](const std::string& text) {
            if (app == nullptr || app->stage == nullptr) {
                log("CheatPanel", text);
                return;
            }
            // The outer pointer is the shared slot and the inner one the overlay. The first text
            // fills the slot, and later checkers find it filled and reuse it. The overlay is built
            // on the stage by reference, so the stage must outlive it.
            if (!*overlay) *overlay = std::make_unique<DebugAppDisplay>(*app->stage, font, std::make_shared<Clipboard>());
            (*overlay)->showNativeText(text);
        };
        return std::make_unique<ConfigChecker>(parent, std::move(c));
    };
    const SplitData* split = level.split;
    s.splitIdent = [split] { return split != nullptr ? split->ident().value_or(std::string()) : std::string(); };
    const IServerController* clock = level.clock;
    // With no clock both time callbacks answer 0.
    s.serverTime = [clock] { return clock != nullptr ? clock->serverTime() : 0.0; };
    s.realServerTime = [clock] { return clock != nullptr ? clock->realServerTime() : 0.0; };
    auto* segmentation = dynamic_cast<SegmentationController*>(level.segmentation);
    s.bankSegment = [segmentation] { return segmentation != nullptr ? segmentation->bankNameForCheatCV() : Value(); };
    s.eventSegment = [segmentation] { return segmentation != nullptr ? segmentation->eventNameForCheatCV() : Value(); };
    s.sale = [gameController] {
        const auto* sales = gameController != nullptr ? dynamic_cast<const SaleController*>(gameController->saleController()) : nullptr;
        return sales != nullptr ? sales->SALE_ID_FOR_CCV : std::string("not defined");
    };
    return s;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> CheatPanelRecord::record(StartupContext& context) {
    // The controller factory keeps this address and reads the context each time a panel is made,
    // so the context must live as long as the entry.
    StartupContext* c = &context;
    // The debug text overlay of the run, made at its first text.
    auto overlay = std::make_shared<std::unique_ptr<DebugAppDisplay>>();
    auto info = std::make_shared<ComponentRegistryInfo>(
        CheatComponentController::COMPONENT_NAME,
        [c, overlay](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The viewer is cast without a run-time check. That holds because the second factory
            // of this same entry makes a CheatComponentViewer; the two must be changed together.
            return std::make_shared<CheatComponentController>(static_cast<CheatComponentViewer&>(viewer), parent,
                                                              services(parent, *c, overlay));
        },
        [font = context.font](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<CheatComponentViewer>(args, font);
        },
        DEPTH, 0, false, false);
    info->hasLayout = false;
    return info;
}

} // namespace wsp
