#pragma once

#include <functional>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/ButtonWiring.h"
#include "service_windows/PersonalDataDeleteSuccessComponentViewer.h"

namespace wsp {

// The removed data's last window: the game cannot go on without a profile or anywhere to save
// one, so its OK button ends the run, and the next start is a first start.
class PersonalDataDeleteSuccessComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_personal_data_delete_success";

    PersonalDataDeleteSuccessComponentController(PersonalDataDeleteSuccessComponentViewer& viewer, IBaseController* parent,
                                                 std::function<void()> quit)
        : BaseComponentController(viewer, parent), _viewer(viewer), _quit(std::move(quit)) {}

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "PersonalDataDeleteSuccessComponentController"; }

private:
    PersonalDataDeleteSuccessComponentViewer& _viewer;
    std::function<void()> _quit;
    ButtonWiring _buttons;
};

} // namespace wsp
