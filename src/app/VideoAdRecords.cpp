/*
 * Builds two registry records, a button that asks for a video and an error window, and returns
 * them in one list. The button's controller gets a request function that walks from its parent to
 * the game's video controller when called. The error window needs nothing beyond its viewer and
 * parent.
 */
#include "app/VideoAdRecords.h"

#include <optional>
#include <string>

#include "core/IVideoAdController.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "level/GameController.h"
#include "level/LevelServices.h"
#include "service_windows/VideoAdBtnComponentController.h"
#include "service_windows/VideoAdBtnComponentViewer.h"
#include "service_windows/VideoAdErrorMessageComponentController.h"
#include "service_windows/VideoAdErrorMessageComponentViewer.h"

namespace wsp {

std::vector<std::shared_ptr<ComponentRegistryInfo>> VideoAdRecords::records() {
    auto button = std::make_shared<ComponentRegistryInfo>(
        VideoAdBtnComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The controller is looked up at each tap: the game controller is made after the records.
            auto request = [parent](const char* placement) {
                // No application services are passed, since this needs the game controller alone.
                GameController* game = LevelServices::resolve(parent, nullptr).gameController;
                auto* videos = game != nullptr ? dynamic_cast<IVideoAdController*>(game->videoAdController()) : nullptr;
                // With no game controller, or a video controller that lacks this interface, the
                // request ends here without an error. Code that needs an answer to the tap cannot
                // get it from this function, which returns nothing.
                if (videos != nullptr) videos->requestShowVideo(placement);
            };
            return std::make_shared<VideoAdBtnComponentController>(static_cast<VideoAdBtnComponentViewer&>(viewer), parent,
                                                                   std::move(request));
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<VideoAdBtnComponentViewer>(args);
        },
        104, 0, false, false, std::nullopt, std::nullopt);
    auto error = std::make_shared<ComponentRegistryInfo>(
        VideoAdErrorMessageComponentController::COMPONENT_NAME,
        [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
            // The unchecked cast relies on the viewer factory of this same record, so both types
            // have to change together.
            return std::make_shared<VideoAdErrorMessageComponentController>(static_cast<VideoAdErrorMessageComponentViewer&>(viewer),
                                                                            parent);
        },
        [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<VideoAdErrorMessageComponentViewer>(args);
        },
        20005, 0, true, false, std::nullopt, std::string("window"));
    return {button, error};
}

} // namespace wsp
