/*
 * Makes the component registry records for the sale buttons and the two sale windows. A record
 * pairs a viewer factory with a controller factory, and no viewer or controller exists until those
 * factories run. A controller is handed a bundle of callbacks rather than pointers to game
 * objects, and the bundles build on one another: the virtual window's starts from the button's,
 * and the real window's from the virtual window's. A new callback in an earlier bundle reaches a
 * later one only if that builder copies it over.
 */
#include "app/SaleWindowRecords.h"

#include <string>

#include "app/RegistrationTables.h"
#include "app/StartupContext.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "data/user/IUserController.h"
#include "level/LevelServices.h"
#include "core/IStatisticController.h"
#include "level/GameController.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleBtnTypePuzzleComponentController.h"
#include "store/sales/windows/SaleBtnTypePuzzleComponentViewer.h"
#include "store/sales/windows/SaleBtnTypeRealComponentController.h"
#include "store/sales/windows/SaleBtnTypeRealComponentViewer.h"
#include "store/sales/windows/SaleBtnTypeThematicComponentController.h"
#include "store/sales/windows/SaleBtnTypeThematicComponentViewer.h"
#include "store/sales/windows/SaleBtnTypeVirtualComponentController.h"
#include "store/sales/windows/SaleBtnTypeVirtualComponentViewer.h"
#include "core/IPurchaseController.h"
#include "data/server/IServerController.h"
#include "core/environment/EnvironmentURLs.h"
#include "map/store/MapSaleTypeVirtualComponentController.h"
#include "store/sales/windows/SaleTypeVirtualComponentViewer.h"
#include "core/IAppEventsController.h"
#include "core/ISystemController.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "data/GameData.h"
#include "map/store/MapSaleTypeRealComponentController.h"
#include "store/sales/windows/SaleControl.h"
#include "store/sales/windows/SaleTypeRealComponentViewer.h"

namespace wsp {

namespace {

constexpr std::int32_t BUTTON_DEPTH = 104;

// Builds the bundle a sale button's controller works with. The callbacks hold parent and app as
// raw pointers, so both have to outlive the controller that keeps the bundle.
SaleBtnTypeComponentController::Services buttonServices(IBaseController* parent, ApplicationServices* app) {
    // Resolves afresh on each call. Storing the resolved result instead would freeze whatever was
    // null when the controller was made.
    auto now = [parent, app] { return LevelServices::resolve(parent, app); };
    SaleBtnTypeComponentController::Services s;
    s.sales = [now]() -> ISaleController* {
        GameController* game = now().gameController;
        // Null comes back both when there is no game controller yet and when its sale controller
        // is not an ISaleController, so users of this callback have to check the result.
        return game != nullptr ? dynamic_cast<ISaleController*>(game->saleController()) : nullptr;
    };
    s.user = [now] { return now().user; };
    s.sendExtraEvent = [now](Value record) {
        // Without a statistics controller the record is dropped silently; it is not queued for
        // later.
        if (IStatisticController* statistics = now().statistics) statistics->sendExtraEvent(std::move(record));
    };
    s.saveUser = [now] {
        if (IUserController* users = now().userController) users->saveUser();
    };
    return s;
}

// Makes one button record from a controller and viewer pair. The two template arguments have to
// belong together, because the controller is built on the viewer type named here.
template <class Controller, class Viewer>
std::shared_ptr<ComponentRegistryInfo> button(const std::string& key, StartupContext& context) {
    ApplicationServices* app = context.services;
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [app](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The static_cast is unchecked. It holds because the same record's viewer factory,
            // just below, makes exactly a Viewer.
            return std::make_shared<Controller>(static_cast<Viewer&>(viewer), parent, buttonServices(parent, app));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<Viewer>(args); },
        BUTTON_DEPTH);
}

// Builds the virtual window's bundle. The button's bundle is a different type, so the common
// callbacks are copied field by field; the copies still look their targets up at each use.
SaleTypeVirtualComponentController::Services windowServices(IBaseController* parent, ApplicationServices* app) {
    auto now = [parent, app] { return LevelServices::resolve(parent, app); };
    const SaleBtnTypeComponentController::Services shared = buttonServices(parent, app);
    SaleTypeVirtualComponentController::Services s;
    s.sales = shared.sales;
    s.user = shared.user;
    s.sendExtraEvent = shared.sendExtraEvent;
    s.saveUser = shared.saveUser;
    s.purchases = [now]() -> IPurchaseController* {
        GameController* game = now().gameController;
        return game != nullptr ? game->purchaseController() : nullptr;
    };
    s.nowMs = [now] {
        const IServerController* clock = now().clock;
        // With no server clock the time reads as 0.0, so a caller cannot tell a missing clock from
        // a time of zero.
        return clock != nullptr ? clock->serverTime() : 0.0;
    };
    // Unlike the callbacks, the share settings are read once, while the controller is being made.
    // If the URLs are not available at that moment, share keeps its default for the life of this
    // bundle.
    if (const EnvironmentURLs* urls = now().urls) s.share = urls->share();
    return s;
}

// Builds the real window's bundle: everything the virtual window has, plus the bank, the reward
// prototypes and the report of a click on buy.
SaleTypeRealComponentController::Services realServices(IBaseController* parent, ApplicationServices* app) {
    auto now = [parent, app] { return LevelServices::resolve(parent, app); };
    const SaleTypeVirtualComponentController::Services shared = windowServices(parent, app);
    SaleTypeRealComponentController::Services s;
    s.sales = shared.sales;
    s.purchases = shared.purchases;
    s.user = shared.user;
    s.sendExtraEvent = shared.sendExtraEvent;
    s.saveUser = shared.saveUser;
    s.nowMs = shared.nowMs;
    s.share = shared.share;
    // The bank is reached through the parent's system controller, not through LevelServices, so it
    // does not depend on a game controller being there.
    s.bank = [parent]() -> IBankController* {
        ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
        return system != nullptr ? system->bankController() : nullptr;
    };
    s.rewards = [now]() -> const RewardPrototypeCollection* {
        const GameData* game = now().game;
        // Hands out the address of the collection inside the game data, not a copy. The pointer is
        // looked up again at each call and should not be kept beyond the game data's life.
        return game != nullptr ? &game->getRewardPrototypesCollection() : nullptr;
    };
    s.clickBuy = [now] {
        GameController* game = now().gameController;
        // Any missing link, from the game controller to an events controller of another type,
        // leaves the click unreported and lets the purchase code carry on.
        auto* events = game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
        if (events != nullptr) events->sendClickBuyBtnInRealPurchaseSale();
    };
    return s;
}

} // namespace

void SaleWindowRecords::registerClasses(ClassRegistry& classes) {
    // Stores the factory under the control's own class name, typed as UiBuilder's ControlFactory,
    // so a lookup has to ask for that same type and name.
    classes.set<UiBuilder::ControlFactory>(SaleControl::CLASS_NAME, [](const ControlArgs& args) -> std::shared_ptr<BaseControl> {
        return std::make_shared<SaleControl>(args);
    });
}

// The map flag is fixed when the record is made and captured by value. Both variants carry the
// same component name and viewer, and differ only in the controller class they create.
std::shared_ptr<ComponentRegistryInfo> SaleWindowRecords::realWindow(StartupContext& context, bool map) {
    ApplicationServices* app = context.services;
    return std::make_shared<ComponentRegistryInfo>(
        SaleTypeRealComponentController::COMPONENT_NAME,
        [app, map](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // Valid because this record's viewer factory makes a SaleTypeRealComponentViewer
            // whichever way map is set.
            auto& view = static_cast<SaleTypeRealComponentViewer&>(viewer);
            if (map) return std::make_shared<MapSaleTypeRealComponentController>(view, parent, realServices(parent, app));
            return std::make_shared<SaleTypeRealComponentController>(view, parent, realServices(parent, app));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<SaleTypeRealComponentViewer>(args);
        },
        20003, 0, true, false, std::nullopt, std::string("window"));
}

// Follows the same scheme as realWindow, with the smaller bundle from windowServices: no bank,
// rewards or buy click report.
std::shared_ptr<ComponentRegistryInfo> SaleWindowRecords::virtualWindow(StartupContext& context, bool map) {
    ApplicationServices* app = context.services;
    return std::make_shared<ComponentRegistryInfo>(
        SaleTypeVirtualComponentController::COMPONENT_NAME,
        [app, map](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            auto& view = static_cast<SaleTypeVirtualComponentViewer&>(viewer);
            if (map) return std::make_shared<MapSaleTypeVirtualComponentController>(view, parent, windowServices(parent, app));
            return std::make_shared<SaleTypeVirtualComponentController>(view, parent, windowServices(parent, app));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<SaleTypeVirtualComponentViewer>(args);
        },
        20003, 0, true, false, std::nullopt, std::string("window"));
}

// Returns one record per entry of saleTypes(), in that order. Duplicates are not filtered, so a
// type listed twice would give two records with the same key.
std::vector<std::shared_ptr<ComponentRegistryInfo>> SaleWindowRecords::buttons(StartupContext& context) {
    std::vector<std::shared_ptr<ComponentRegistryInfo>> out;
    for (const std::string& type : RegistrationTables::saleTypes()) {
        // The type becomes the tail of the component name: "real" gives
        // "component_sale_button_type_real".
        const std::string key = "component_sale_button_type_" + type;
        if (type == "real") {
            out.push_back(button<SaleBtnTypeRealComponentController, SaleBtnTypeRealComponentViewer>(key, context));
        } else if (type == "virtual") {
            // The chain goes from exact names to a prefix test. rfind with position 0 can match
            // only at the start, so "thematic_x" is taken here while "x_thematic_" is not.
            out.push_back(button<SaleBtnTypeVirtualComponentController, SaleBtnTypeVirtualComponentViewer>(key, context));
        } else if (type.rfind("thematic_", 0) == 0) {
            out.push_back(button<SaleBtnTypeThematicComponentController, SaleBtnTypeThematicComponentViewer>(key, context));
        } else {
            // The fallback for every type not matched above, so a newly added sale type gets the
            // puzzle button unless it is given a branch of its own.
            out.push_back(button<SaleBtnTypePuzzleComponentController, SaleBtnTypePuzzleComponentViewer>(key, context));
        }
    }
    return out;
}

} // namespace wsp
