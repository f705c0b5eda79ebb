#pragma once

#include <string_view>

#include "core/components/BaseComponentController.h"
#include "service_windows/ButtonWiring.h"
#include "service_windows/PersonalDataDeleteFailComponentViewer.h"

namespace wsp {

// The failed removal's window logic: retry hides it and starts the removal again from the
// personal data window, with no second confirmation; OK closes that window and then this one.
// It sends no records and plays no sound of its own.
class PersonalDataDeleteFailComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_personal_data_delete_fail";
    static constexpr const char* PERSONAL_DATA = "component_personal_data";

    PersonalDataDeleteFailComponentController(PersonalDataDeleteFailComponentViewer& viewer, IBaseController* parent)
        : BaseComponentController(viewer, parent), _viewer(viewer) {}

    void post_component_show() override;
    void component_hide() override;
    std::string_view logName() const { return "PersonalDataDeleteFailComponentController"; }

private:
    PersonalDataDeleteFailComponentViewer& _viewer;
    ButtonWiring _buttons;
};

} // namespace wsp
