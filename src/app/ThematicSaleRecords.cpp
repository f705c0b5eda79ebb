/*
 * Builds the record of a thematic sale window, whose key the caller supplies and whose flag picks
 * one of two controllers over the same viewer type. Both controllers get services filled from the
 * parent they are made with.
 */
#include "app/ThematicSaleRecords.h"

#include "app/SaleWindowServices.h"
#include "app/StartupContext.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "map/store/MapSaleTypeThematicComponentController.h"
#include "store/sales/windows/SaleTypeThematicComponentViewer.h"

namespace wsp {

namespace {

constexpr std::int32_t DEPTH = 20003;
constexpr const char* WINDOW_SOUND = "window";

SaleTypeThematicComponentController::Services services(IBaseController* parent, ApplicationServices* app) {
    SaleTypeThematicComponentController::Services s;
    fillSaleWindowServices(s, parent, app);
    return s;
}

} // namespace

std::shared_ptr<ComponentRegistryInfo> ThematicSaleRecords::window(const std::string& key, StartupContext& context, bool onMap) {
    // The services pointer is copied now, so a later change of context.services does not reach
    // this record.
    ApplicationServices* app = context.services;
    return std::make_shared<ComponentRegistryInfo>(
        key,
        [app, onMap](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            auto& view = static_cast<SaleTypeThematicComponentViewer&>(viewer);
            // The flag is fixed when the record is made, not read when the window opens. Both
            // branches fill a fresh set of services for the new controller.
            if (onMap) return std::make_shared<MapSaleTypeThematicComponentController>(view, parent, services(parent, app));
            return std::make_shared<SaleTypeThematicComponentController>(view, parent, services(parent, app));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<SaleTypeThematicComponentViewer>(args);
        },
        DEPTH, 0, true, false, std::nullopt, WINDOW_SOUND);
}

} // namespace wsp
