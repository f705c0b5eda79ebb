/*
 * Makes the registry record of a puzzle sale window under whatever key the caller gives; the
 * viewer and controller types do not depend on the key.
 */
#include "app/PuzzleSaleRecords.h"

#include "app/SaleWindowServices.h"
#include "app/StartupContext.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "map/store/MapSaleTypePuzzleComponentController.h"
#include "store/sales/windows/SaleTypePuzzleComponentViewer.h"

namespace wsp {

namespace {

constexpr std::int32_t DEPTH = 20003;
constexpr const char* WINDOW_SOUND = "window";

SaleTypePuzzleComponentController::Services services(IBaseController* parent, ApplicationServices* app) {
    SaleTypePuzzleComponentController::Services s;
    // The shared filling comes first, because the next line copies the clock it leaves in nowMs
    // into gameClock; in the other order gameClock would miss it.
    fillSaleWindowServices(s, parent, app);
    s.gameClock = s.nowMs;
    return s;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> PuzzleSaleRecords::window(const std::string& key, StartupContext& context) {
    // Read here, so the factory holds the services pointer and not the context; the services must
    // then outlive the record.
    ApplicationServices* app = context.services;
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [app](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            auto& view = static_cast<SaleTypePuzzleComponentViewer&>(viewer);
            return std::make_shared<MapSaleTypePuzzleComponentController>(view, parent, services(parent, app));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<SaleTypePuzzleComponentViewer>(args);
        },
        DEPTH, 0, true, false, std::nullopt, WINDOW_SOUND);
}

} // namespace wsp
