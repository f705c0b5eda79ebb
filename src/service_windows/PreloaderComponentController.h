#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/components/BaseComponentController.h"

namespace wsp {

class PreloaderComponentViewer;

// The loading overlay's logic ("component_preloader"): at each show it becomes the progress
// controller's one listener and passes every report to the viewer, setting the viewer up again
// whenever the reported kind of load changes. The progress controller alone shows and hides it.
//
// It stays the listener after a hide until another one registers, as the progress controller
// keeps it; a report after the controller is gone is dropped. The number of hints is read at each
// change of kind, from the game configuration when it is there.
class PreloaderComponentController : public BaseComponentController {
public:
    using HintsCount = std::function<std::int32_t()>;

    PreloaderComponentController(PreloaderComponentViewer& viewer, IBaseController* parent, HintsCount hintsCount);

    void post_component_show() override;
    // One report of the progress controller.
    void progress(double value, const std::optional<std::string>& type, const std::string& additionalText);

    std::string_view logName() const { return "PreloaderComponentController"; }

private:
    PreloaderComponentViewer& _viewer;
    HintsCount _hintsCount;
    std::optional<std::string> _lastType;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
