#pragma once

#include "map/windows/DialogComponentController.h"

namespace wsp {

class DialogComponentViewerWPD;

// The registered dialog controller: also hands the quests configuration to its viewer, for the
// quest popups.
class DialogComponentControllerWPD : public DialogComponentController {
public:
    DialogComponentControllerWPD(DialogComponentViewerWPD& viewer, IBaseController* parent, Services services);

    void pre_component_show(const Value& params) override;

private:
    DialogComponentViewerWPD& _viewerWPD;
};

} // namespace wsp
