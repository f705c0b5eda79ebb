#pragma once

#include <utility>

#include "core/IAppEventsController.h"
#include "core/IBankController.h"
#include "core/IStatisticController.h"
#include "core/ISystemController.h"
#include "core/environment/EnvironmentURLs.h"
#include "data/server/IServerController.h"
#include "data/user/IUserController.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "store/sales/ISaleController.h"

namespace wsp {

// Fills what the sale windows' controllers ask of the game: the sales, the bank, the buyer, the
// profile and the clock, each looked up through the parent's controller chain at every use,
// because the game controller is made after the registry records that hand these out.
template <class SaleServices>
void fillSaleWindowServices(SaleServices& s, IBaseController* parent, ApplicationServices* app) {
    auto now = [parent, app] { return LevelServices::resolve(parent, app); };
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
}

} // namespace wsp
