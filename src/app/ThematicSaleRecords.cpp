#include "app/ThematicSaleRecords.h"

#include "app/StartupContext.h"
#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "core/environment/EnvironmentURLs.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "map/store/MapSaleTypeThematicComponentController.h"
#include "store/sales/ISaleController.h"
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"

namespace wsp {

namespace {

constexpr std::int32_t DEPTH = 20003;
constexpr const char* WINDOW_SOUND = "window";

SaleTypeThematicComponentController::Services services(IBaseController* parent, ApplicationServices* app) {
    auto now = [parent, app] { return LevelServices::resolve(parent, app); };
    SaleTypeThematicComponentController::Services s;
    s.sales = [now]() -> ISaleController* {
        GameController* game = now().gameController;
        return game != nullptr ? dynamic_cast<ISaleController*>(game->saleController()) : nullptr;
    };
    s.user = [now] { return now().user; };
    s.bank = [parent]() -> IBankController* {
        ISystemController* system = parent != nullptr ? parent->systemController() : nullptr;
        return system != nullptr ? system->bankController() : nullptr;
    };
    s.purchases = [now]() -> IPurchaseController* {
        GameController* game = now().gameController;
        return game != nullptr ? game->purchaseController() : nullptr;
    };
    s.appEvents = [now]() -> IAppEventsController* {
        GameController* game = now().gameController;
        return game != nullptr ? dynamic_cast<IAppEventsController*>(game->appEventsController()) : nullptr;
    };
    s.sendExtraEvent = [now](Value record) {
        if (IStatisticController* statistics = now().statistics) statistics->sendExtraEvent(std::move(record));
    };
    s.saveUser = [now] {
        if (IUserController* users = now().userController) users->saveUser();
    };
    s.nowMs = [now] {
        const IServerController* clock = now().clock;
        return clock != nullptr ? clock->serverTime() : 0.0;
    };
    const LevelServices level = now();
    if (level.urls != nullptr) s.share = level.urls->share();
    return s;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> ThematicSaleRecords::window(const std::string& key, StartupContext& context, bool onMap) {
    ApplicationServices* app = context.services;
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [app, onMap](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            auto& view = static_cast<SaleTypeThematicComponentViewer&>(viewer);
            if (onMap) return std::make_shared<MapSaleTypeThematicComponentController>(view, parent, services(parent, app));
            return std::make_shared<SaleTypeThematicComponentController>(view, parent, services(parent, app));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<SaleTypeThematicComponentViewer>(args);
        },
        DEPTH, 0, true, false, std::nullopt, WINDOW_SOUND);
}

} // namespace wsp
