#pragma once

#include "core/components/BaseComponentController.h"

namespace wsp {

class IProgressController;
class IStatisticsPreprocessor;

// PLACEHOLDER controller of "component_map_travel" until the map screen exists. It keeps the map
// screen's part in start-up: when shown it reports "loading_map" as the shown process at 0.99,
// counts its (empty) load done on the next pass, 0.1 s later clears the shown process and
// reports 1, 0.5 s later takes the native loading screen down, and sends "end_map_loading".
class PlaceholderMapTravelComponentController : public BaseComponentController {
public:
    PlaceholderMapTravelComponentController(BaseComponentViewer& viewer, IBaseController* parent,
                                            IProgressController* progress, IStatisticsPreprocessor* statistics)
        : BaseComponentController(viewer, parent), _progress(progress), _statistics(statistics) {}

    void post_component_show() override;

private:
    void loaded();

    IProgressController* _progress;
    IStatisticsPreprocessor* _statistics;
};

} // namespace wsp
