#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;

// The window that says the data could not be removed ("component_personal_data_delete_fail"):
// its OK and retry buttons.
class PersonalDataDeleteFailComponentViewer : public BaseComponentViewer {
public:
    explicit PersonalDataDeleteFailComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    const std::shared_ptr<Button>& okButton() const { return _okButton; }
    const std::shared_ptr<Button>& retryButton() const { return _retryButton; }
    std::string_view logName() const override { return "PersonalDataDeleteFailComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _okButton, _retryButton;
};

} // namespace wsp
