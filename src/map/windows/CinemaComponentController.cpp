/*
 * Looks up the texts, rejects durations that cannot be shown and passes the rest to the viewer,
 * which does the drawing. Closing takes two steps: the viewer fades out and dispatches COMPLETE,
 * and the listener held in _complete then asks the manager to hide the component. That id is 0
 * while nothing is listened to.
 */
#include "map/windows/CinemaComponentController.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "map/windows/CinemaComponentViewer.h"
#include "platform/localization/ILocalization.h"

namespace wsp {

CinemaComponentController::CinemaComponentController(CinemaComponentViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {}

CinemaComponentController::~CinemaComponentController() { stopListening(); }

std::string CinemaComponentController::localized(const std::string& key) const {
    const ILocalization* localization = services() != nullptr ? services()->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key) : key;
}

bool CinemaComponentController::usable(const std::string& textKey, double seconds) const {
    // The finite test is what stops infinity, which is above 0; NaN, 0 and negative durations fail
    // as well.
    if (std::isfinite(seconds) && seconds > 0) return true;
    log(*this, "text", textKey, "with a duration of", seconds, "s not shown");
    return false;
}

void CinemaComponentController::showChapterText(const std::string& textKey, double seconds) {
    if (usable(textKey, seconds)) _viewer.showChapterText(localized(textKey), seconds);
}

void CinemaComponentController::showTextOnBlack(const std::string& textKey, double seconds) {
    if (usable(textKey, seconds)) _viewer.showTextOnBlack(localized(textKey), seconds);
}

void CinemaComponentController::hideWithAnim() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    if (manager == nullptr || !manager->isOpened(CustomComponentNames::COMPONENT_CINEMA)) return;
    // A second call during the fade replaces the first listener, so the manager is asked to hide
    // once.
    stopListening();
    _complete = _viewer.addEventListener(CinemaComponentViewer::COMPLETE, [this, manager](const Event&) {
        stopListening();
        manager->hide(CustomComponentNames::COMPONENT_CINEMA);
    });
    // Called after the listener is in place, because without a layout or scheduler the viewer
    // dispatches COMPLETE before this returns.
    _viewer.disappear();
}

void CinemaComponentController::stopListening() {
    if (_complete != 0) _viewer.removeEventListener(CinemaComponentViewer::COMPLETE, _complete);
    _complete = 0;
}

void CinemaComponentController::component_hide() {
    stopListening();
    BaseComponentController::component_hide();
}

} // namespace wsp
