/*
 * Passes the quests configuration on at each show, after the base step has given the viewer its
 * dialog; the typed viewer reference is kept for that one call.
 */
#include "map/windows/DialogComponentControllerWPD.h"

#include "map/windows/DialogComponentViewerWPD.h"

namespace wsp {

DialogComponentControllerWPD::DialogComponentControllerWPD(DialogComponentViewerWPD& viewer, IBaseController* parent,
                                                           Services services)
    : DialogComponentController(viewer, parent, std::move(services)), _viewerWPD(viewer) {}

void DialogComponentControllerWPD::pre_component_show(const Value& params) {
    DialogComponentController::pre_component_show(params);
    _viewerWPD.setQuestsData(dialogServices().quests);
}

} // namespace wsp
