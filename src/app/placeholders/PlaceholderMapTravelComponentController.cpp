#include "app/placeholders/PlaceholderMapTravelComponentController.h"

#include "core/IProgressController.h"
#include "core/IStatisticsPreprocessor.h"

namespace wsp {

namespace {
constexpr char MAP_LOADING_PROCESS[] = "loading_map";
}

void PlaceholderMapTravelComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    if (_progress != nullptr) {
        _progress->setShownProcess(MAP_LOADING_PROCESS);
        _progress->setProgress(MAP_LOADING_PROCESS, 0.99);
    }
    doDelay([this] { loaded(); }, 0.0);
}

void PlaceholderMapTravelComponentController::loaded() {
    doDelay(
        [this] {
            if (_progress == nullptr) return;
            _progress->setShownProcess({});
            _progress->setProgress(MAP_LOADING_PROCESS, 1);
        },
        0.1);
    doDelay(
        [this] {
            if (_progress != nullptr) _progress->setExternalProgressViewer(nullptr);
        },
        0.5);
    if (_statistics != nullptr) _statistics->loading("end_map_loading");
}

} // namespace wsp
