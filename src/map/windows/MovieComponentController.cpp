/*
 * Turns the show parameters into one call of the viewer's update() and waits for its COMPLETE.
 * Each failure on the way, from a malformed parameter to a missing movie, ends in a null library
 * rather than an early return, so the viewer is still started and still completes. One listener id
 * tells whether the controller is waiting; it is dropped on completion, on hide and in the
 * destructor.
 */
#include "map/windows/MovieComponentController.h"

#include <exception>
#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "map/windows/MovieComponentViewer.h"
#include "platform/display/Stage.h"

namespace wsp {

MovieComponentController::MovieComponentController(MovieComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {}

MovieComponentController::~MovieComponentController() { stopListening(); }

void MovieComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    const Value& params = additionalControllerParams;
    // The size is tested before the elements are read, so a shorter array is never indexed.
    const bool wellFormed = params.isArray() && params.asArray().size() == 2 && params[0].isString() && params[1].isBool();
    const std::string ident = wellFormed ? params[0].asString() : std::string();
    const bool skippable = wellFormed && params[1].asBool();
    IAssetLoader* loader = services() != nullptr ? services()->loader : nullptr;
    std::shared_ptr<LibraryAssetManager> lib;
    if (!wellFormed) {
        log(*this, "movie parameter is not [ident, skippable]:", params.toJson(false));
    } else if (loader == nullptr) {
        log(*this, "no asset loader; movie", ident, "not played");
    } else {
        try {
            lib = std::make_shared<LibraryAssetManager>(*loader, ident);
            if (!lib->checkMovieExists(ident)) {
                log(*this, "No such id '" + ident + "'; movie not played");
                // The bundle loaded but holds no such movie, so it is released here; the viewer
                // disposes only a library it is given.
                lib->dispose();
                lib = nullptr;
            }
        } catch (const std::exception& error) {
            log(*this, "movie", ident, "not played:", error.what());
            lib = nullptr;
        }
    }
    const Stage* stage = services() != nullptr ? services()->stage : nullptr;
    // A square stage, or none at all, counts as landscape.
    const bool portrait = stage != nullptr && stage->stageWidth() < stage->stageHeight();
    stopListening();
    // The listener must be on before update(): with no library and no scheduler the viewer sends
    // COMPLETE inside that call.
    _complete = _viewer.addEventListener(MovieComponentViewer::COMPLETE, [this](const Event&) { onComplete(); });
    _viewer.update(loader != nullptr ? loader->getTexture(BLACK_TEXTURE) : nullptr, std::move(lib), ident, skippable, portrait);
}

void MovieComponentController::onComplete() {
    // Clearing the id first makes the stopListening() in component_hide() do nothing if hiding the
    // window leads there.
    stopListening();
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->hide(CustomComponentNames::COMPONENT_MOVIE);
    }
    dispatchEventWith(COMPONENT_MOVIE_CLOSE_EVENT);
}

void MovieComponentController::stopListening() {
    if (_complete != 0) _viewer.removeEventListener(MovieComponentViewer::COMPLETE, _complete);
    _complete = 0;
}

void MovieComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
