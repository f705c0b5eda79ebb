#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;

// The report's result window ("component_report_result"): the layout's sent texts or its failed
// texts, and one button.
class ReportResultComponentViewer : public BaseComponentViewer {
public:
    explicit ReportResultComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void showResult(bool success);
    const std::shared_ptr<Button>& submitButton() const { return _submitButton; }
    std::string_view logName() const override { return "ReportResultComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<Button> _submitButton;
    std::shared_ptr<DisplayObject> _headerSentTf, _infoSentTF, _headerFailedTf, _infoFailedTF;
};

} // namespace wsp
