/*
 * Builds the registry records for the out-of-moves window, the booster purchase window and the
 * character above windows, and registers three control classes. The window records hold a viewer
 * factory and a controller factory, and the latter fills a LevelShopContext from its parent
 * through contextOf. The out-of-moves pair also shares a holder object, through which the game's
 * viewer reaches the controller's parent to read the entered map event. Profile, balance and
 * purchase queue are looked up when a controller is made, while saving and the event lookup go
 * through the chain again at each call.
 */
#include "app/LevelShopRecords.h"

#include <vector>

#include "app/StartupContext.h"
#include "app/ServiceWindowRecords.h"
#include "core/ApplicationServices.h"
#include "core/IGameController.h"
#include "core/ISystemController.h"
#include "core/SystemData.h"
#include "core/components/BaseControl.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "data/user/IUserController.h"
#include "level/BuyBoosterComponentController.h"
#include "level/BuyBoosterComponentViewer.h"
#include "level/BuyBoosterControl.h"
#include "level/GetMovesComponentController.h"
#include "level/GetMovesComponentViewerWPD.h"
#include "level/GoalIconControlGetMoves.h"
#include "level/LevelServices.h"
#include "level/LevelShopContext.h"
#include "level/LostItemControl.h"
#include "map/MapModuleUserData.h"
#include "map/events/EventData.h"
#include "map/events/EventPrototype.h"
#include "map/events/EventsStagePrototype.h"
#include "scene/Pools.h"
#include "scene/TrailParticleEffect.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

namespace {

const char WINDOW[] = "window";

// The event map being played, as the out-of-moves window reads it.
std::optional<GetMovesComponentViewerMap::EnteredMapEvent> enteredEventOf(ApplicationServices* services,
                                                                         const std::shared_ptr<IBaseController>& holder) {
    (void)services;
    // A missing link in the chain ends as a null user and so as no event; the dynamic_cast does
    // the same for a profile that is not a MapModuleUserData.
    ISystemController* system = holder ? holder->systemController() : nullptr;
    SystemData* root = system != nullptr ? system->systemData() : nullptr;
    auto* user = root != nullptr ? dynamic_cast<MapModuleUserData*>(&root->god()) : nullptr;
    if (user == nullptr || !user->enteredMapEvent) return std::nullopt;
    const EventData& event = *user->enteredMapEvent;
    GetMovesComponentViewerMap::EnteredMapEvent out;
    out.currentStage = event.m_currentStage();
    if (const auto& proto = event.m_proto()) {
        out.sharedIdent = proto->m_sharedIdent().value_or("");
        // A negative stage is still reported in currentStage but not looked up: cast to unsigned,
        // -1 would become 4294967295. checkPoint then keeps its default, as it does when the
        // prototype has no such stage.
        if (out.currentStage >= 0) {
            if (auto stage = proto->getStage(static_cast<std::uint32_t>(out.currentStage))) out.checkPoint = stage->m_checkPoint();
        }
    }
    return out;
}

// The callbacks keep the services pointer and test pools, scheduler and trails when called, so
// they can be built before those are set. With null services the struct goes back with none of its
// three callbacks assigned.
GetMovesComponentViewerWPD::FlightPieces flightPieces(ApplicationServices* services) {
    GetMovesComponentViewerWPD::FlightPieces pieces;
    if (services == nullptr) return pieces;
    pieces.makePiece = [services]() -> DisplayObjectPtr {
        if (!services->pools || services->scheduler == nullptr) return nullptr;
        // A std::exception thrown while the animation is fetched or the player created becomes a
        // null piece, the same answer as for missing pools, so it does not reach the window.
        try {
            return VirtualQuavlePlayer::create(*services->scheduler, services->pools->animationFromPOOL("efflypart"));
        } catch (const std::exception&) {
            return nullptr;
        }
    };
    pieces.attachTrail = [services](DisplayObjectContainer& layer, const DisplayObjectPtr& piece, double duration) {
        if (services->trails != nullptr) services->trails->createAndAttachToObject(layer, piece, duration);
    };
    pieces.random = [services] { return services->pools ? services->pools->random() : 0.5; };
    return pieces;
}

// The parent chain, kept by the viewer factory for the event lookup; the record's controller is
// made with the same parent.
struct ParentHolder : IBaseController {
    // Borrowed, and null until the record has made a controller; until then both lookups answer
    // null.
    IBaseController* parent = nullptr;
    ISystemController* systemController() override { return parent != nullptr ? parent->systemController() : nullptr; }
    SystemData* systemData() override { return parent != nullptr ? parent->systemData() : nullptr; }
    void construct() override {}
    void destruct() override {}
};

// Makes both kinds of out-of-moves record: game picks the viewer, above is handed on to the
// record. The holder is made once per record and captured by both factories, so it keeps the
// parent of the controller made last.
std::shared_ptr<ComponentRegistryInfo> getMovesRecord(StartupContext& context, bool game,
                                                      std::optional<std::vector<std::string>> above) {
    auto holder = std::make_shared<ParentHolder>();
    // The viewer factory keeps this pointer, so the context must outlive the record; its services
    // are read when a viewer is made.
    StartupContext* ctx = &context;
    return std::make_shared<ComponentRegistryInfo>(
        "component_get_moves_2",
        [holder](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            holder->parent = parent;
            return std::make_shared<GetMovesComponentController>(static_cast<GetMovesComponentViewer&>(viewer), parent,
                                                                 LevelShopRecords::contextOf(parent));
        },
        [holder, ctx, game](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            if (!game) return std::make_shared<GetMovesComponentViewer>(args);
            ApplicationServices* services = args.services != nullptr ? args.services : ctx->services;
            // The event goes in as a callback because the holder may still be empty here: the
            // viewer is made first, as the controller factory takes it by reference.
            return std::make_shared<GetMovesComponentViewerWPD>(
                args, [services, holder] { return enteredEventOf(services, holder); }, flightPieces(services));
        },
        9000, 0, true, false, std::move(above), std::string(WINDOW));
}

} // namespace

// Fills what the chain can give and leaves the rest at its defaults. Without a system controller
// it stops after user, statistics and segmentation, so turns, purchases and saveUser are not
// assigned.
LevelShopContext LevelShopRecords::contextOf(IBaseController* parent) {
    LevelShopContext c;
    const LevelServices level = LevelServices::resolve(parent, nullptr);
    c.user = level.user;
    c.statistics = level.statistics;
    c.segmentation = level.segmentation;
    ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
    if (system == nullptr) return c;
    if (SystemData* root = system->systemData()) {
        if (const auto* balance = dynamic_cast<const BalancePrototype*>(&root->balance())) {
            c.turns = balance->getTurnsPurchasePrototype().get();
        }
    }
    if (IGameController* game = system->gameController()) c.purchases = game->purchaseController();
    // The profile's owner is asked at each save: it is made after the windows' records.
    c.saveUser = [parent] {
        if (IUserController* users = LevelServices::resolve(parent, nullptr).userController) users->saveUser();
    };
    return c;
}

std::shared_ptr<ComponentRegistryInfo> LevelShopRecords::platformGetMoves(StartupContext& context) {
    return getMovesRecord(context, false, std::nullopt);
}

std::shared_ptr<ComponentRegistryInfo> LevelShopRecords::getMoves(StartupContext& context) {
    return getMovesRecord(context, true, std::vector<std::string>{"component_main_cash"});
}

std::shared_ptr<ComponentRegistryInfo> LevelShopRecords::getBooster(StartupContext&) {
    return std::make_shared<ComponentRegistryInfo>(
        "component_get_booster",
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            return std::make_shared<BuyBoosterComponentController>(static_cast<BuyBoosterComponentViewer&>(viewer), parent,
                                                                   contextOf(parent));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<BuyBoosterComponentViewer>(args);
        },
        10004, 0, true, false, std::nullopt, std::string(WINDOW));
}

std::shared_ptr<ComponentRegistryInfo> LevelShopRecords::characterAboveWindow(StartupContext& context) {
    return ServiceWindowRecords::characterAboveWindow(context);
}

// Each class goes in under its own name constant, with BaseControl as the base type and
// ControlArgs as the constructor argument.
void LevelShopRecords::registerClasses(ClassRegistry& classes) {
    classes.setClass<BaseControl, BuyBoosterControl, const ControlArgs&>(BuyBoosterControl::CLASS_NAME);
    classes.setClass<BaseControl, GoalIconControlGetMoves, const ControlArgs&>(GoalIconControlGetMoves::CONTROL_NAME);
    classes.setClass<BaseControl, LostItemControl, const ControlArgs&>(LostItemControl::CONTROL_NAME);
}

} // namespace wsp
