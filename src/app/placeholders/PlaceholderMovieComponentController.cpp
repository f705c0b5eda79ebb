/*
 * Closes the movie window on a tap or after a fixed time and tells listeners when it is gone. Both
 * ways go through end(), which only asks the manager to hide the window. The close event is sent
 * from the manager's COMPONENT_HIDE instead, so it follows whichever call did the hiding.
 */
#include "app/placeholders/PlaceholderMovieComponentController.h"

#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "map/CustomComponentNames.h"

namespace wsp {

PlaceholderMovieComponentController::PlaceholderMovieComponentController(PlaceholderStoryWindowViewer& viewer,
                                                                         IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {
    _tap = viewer.addEventListener(PlaceholderStoryWindowViewer::TAP, [this](const Event&) {
        if (_skippable) end();
    });
    // Heard once the window is down (not while it still counts as open), so the next step may
    // open the window again; also when something else closed it, so no scenario waits for ever.
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        _hidden = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            // The manager announces the hiding of other components here too, hence the test of the
            // name.
            if (e.data()["name"].asString() == CustomComponentNames::COMPONENT_MOVIE) dispatchEventWith(MOVIE_CLOSE_EVENT);
        });
    }
}

// Both listeners capture this, so they are taken off before the controller goes; the manager could
// otherwise call into a destroyed object.
PlaceholderMovieComponentController::~PlaceholderMovieComponentController() {
    component().removeEventListener(PlaceholderStoryWindowViewer::TAP, _tap);
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hidden);
    }
}

void PlaceholderMovieComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Read afresh at each show, since the tap listener is added once in the constructor and tests
    // this flag.
    _skippable = additionalControllerParams[1].asBool();
    _viewer.setBlack(true);
    _viewer.setTapEnabled(_skippable);
    doDelay([this] { end(); }, MOVIE_SECONDS);
}

void PlaceholderMovieComponentController::end() {
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->hide(CustomComponentNames::COMPONENT_MOVIE);
    }
}

} // namespace wsp
