#pragma once

#include "core/BaseController.h"
#include "core/ISegmentationController.h"

namespace wsp {

// PLACEHOLDER for "segmentation_controller" until segmentation exists: every player stays in the
// default price sets.
class PlaceholderSegmentationController : public BaseController, public ISegmentationController {
public:
    explicit PlaceholderSegmentationController(IBaseController* parent) : BaseController(parent) {}
    void init() override {}
    std::string getLevelPostfix(const std::string&) override { return {}; }
};

} // namespace wsp
