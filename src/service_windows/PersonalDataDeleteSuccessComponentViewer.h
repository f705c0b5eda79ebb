#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// The window that says the data are gone ("component_personal_data_delete_success"): its
// message comes with the layout, and its one button ends the run.
class PersonalDataDeleteSuccessComponentViewer : public BaseComponentViewer {
public:
    explicit PersonalDataDeleteSuccessComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    const std::shared_ptr<Button>& okButton() const { return _okButton; }
    std::string_view logName() const override { return "PersonalDataDeleteSuccessComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _okButton;
};

} // namespace wsp
