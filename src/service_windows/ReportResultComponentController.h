#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/ButtonWiring.h"

namespace wsp {

class IStatisticController;
class ReportResultComponentViewer;
class UserData;

// The report's result window's logic ("component_report_result"): shown with true after the
// collector took the report, with anything else after a failure. Its button hides the window,
// records "submit" and then tells the report window, listening here, "success" or "failed".
class ReportResultComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_report_result";
    static constexpr const char* SUCCESS = "success";
    static constexpr const char* FAILED = "failed";

    struct Services {
        UserData* user = nullptr;
        IStatisticController* statistics = nullptr;
    };

    ReportResultComponentController(ReportResultComponentViewer& viewer, IBaseController* parent, Services services);

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;
    bool success() const { return _success; }
    std::string_view logName() const { return "ReportResultComponentController"; }

private:
    void sendConversionEvent(const char* action) const;

    ReportResultComponentViewer& _viewer;
    Services _s;
    bool _success = false;
    ButtonWiring _buttons;
};

} // namespace wsp
