/*
 * Turns progress reports into viewer calls: a changed type first sets the viewer up through init,
 * and then the value goes on as a whole percentage.
 */
#include "service_windows/PreloaderComponentController.h"

#include <cmath>

#include "core/ApplicationServices.h"
#include "core/IProgressController.h"
#include "service_windows/PreloaderComponentViewer.h"

namespace wsp {

PreloaderComponentController::PreloaderComponentController(PreloaderComponentViewer& viewer, IBaseController* parent,
                                                           HintsCount hintsCount)
    : BaseComponentController(viewer, parent), _viewer(viewer), _hintsCount(std::move(hintsCount)) {}

void PreloaderComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    // Forgetting the type makes a repeat of the last typed load count as a change, so init
    // restores the title and mask that the viewer dropped on hide.
    _lastType.reset();
    IProgressController* progressController = _services != nullptr ? _services->progressController : nullptr;
    if (progressController == nullptr) return;
    // The callback holds a raw this, so the weak pointer is checked before any member is touched.
    std::weak_ptr<int> alive = _alive;
    progressController->getProgress(
        [this, alive](double value, const std::optional<std::string>& type, const std::string& additionalText) {
            if (alive.expired()) return;
            progress(value, type, additionalText);
        });
}

void PreloaderComponentController::progress(double value, const std::optional<std::string>& type,
                                            const std::string& additionalText) {
    if (type != _lastType) {
        _lastType = type;
        _viewer.init(type, _hintsCount ? _hintsCount() : 0);
    }
    // Truncation keeps 0.999 at 99, so 100 appears only when the value reaches 1.
    _viewer.setProgress(static_cast<std::int32_t>(std::trunc(value * 100)), additionalText);
}

} // namespace wsp
