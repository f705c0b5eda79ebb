/*
 * Ties one dialog window's viewer to the rest of the game for the length of a show. Before the
 * window appears, the viewer is given its dialog and the listeners are set; after that the
 * viewer's events drive the work: replicas go to statistics, a letter opens its own window, and
 * completion asks the component manager to hide the dialog. The close event goes out when the
 * manager reports that hide, not when the viewer finishes. Viewer listeners last for one show,
 * while the listener for the dialog's own closing lives as long as the controller.
 */
#include "map/windows/DialogComponentController.h"

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "map/windows/DialogComponentViewer.h"
#include "map/windows/DialogComponentViewerEvent.h"

namespace wsp {

namespace {
ComponentManager* managerOf(ApplicationServices* services) { return services != nullptr ? services->componentManager : nullptr; }
} // namespace

DialogComponentController::DialogComponentController(DialogComponentViewer& viewer, IBaseController* parent, Services services)
    : BaseComponentController(viewer, parent), _viewer(viewer), _s(std::move(services)) {
    // Kept apart from the per-show listeners, which component_hide drops, so the closing is still
    // reported whoever hid the window.
    if (ComponentManager* manager = managerOf(_services)) {
        _hidden = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            if (e.data()["name"].asString() == COMPONENT_NAME) dispatchEventWith(DIALOG_CLOSE_EVENT);
        });
    }
}

DialogComponentController::~DialogComponentController() {
    stopListening();
    stopWaitingForLetter();
    if (ComponentManager* manager = managerOf(_services)) manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hidden);
}

void DialogComponentController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    ScenarioResourcesStorage* storage = _s.resources ? _s.resources() : nullptr;
    _viewer.init(params.asString(), _s.dialogs, storage);
    // A show that follows another without a hide would otherwise listen twice and report its
    // replicas twice.
    stopListening();
    _complete = _viewer.addEventListener(DialogComponentViewer::COMPLETE, [this](const Event&) {
        if (ComponentManager* manager = managerOf(_services)) manager->hide(COMPONENT_NAME);
    });
    _replicaShow = _viewer.addEventListener(DialogComponentViewerEvent::REPLICA_SHOW,
                                            [this](const Event& e) { onReplica(e, "show"); });
    _replicaHide = _viewer.addEventListener(DialogComponentViewerEvent::REPLICA_HIDE,
                                            [this](const Event& e) { onReplica(e, "hide"); });
    _letter = _viewer.addEventListener(DialogComponentViewerEvent::LETTER, [this](const Event& e) { onLetter(e); });
}

void DialogComponentController::component_hide() {
    stopListening();
    stopWaitingForLetter();
    BaseComponentController::component_hide();
}

// Zero means not registered. Clearing the ids lets show, hide and the destructor call this in any
// order, any number of times.
void DialogComponentController::stopListening() {
    if (_complete != 0) _viewer.removeEventListener(DialogComponentViewer::COMPLETE, _complete);
    if (_replicaShow != 0) _viewer.removeEventListener(DialogComponentViewerEvent::REPLICA_SHOW, _replicaShow);
    if (_replicaHide != 0) _viewer.removeEventListener(DialogComponentViewerEvent::REPLICA_HIDE, _replicaHide);
    if (_letter != 0) _viewer.removeEventListener(DialogComponentViewerEvent::LETTER, _letter);
    _complete = _replicaShow = _replicaHide = _letter = 0;
}

void DialogComponentController::stopWaitingForLetter() {
    if (_letterHidden == 0) return;
    if (ComponentManager* manager = managerOf(_services)) manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _letterHidden);
    _letterHidden = 0;
}

void DialogComponentController::onReplica(const Event& event, const char* action) {
    const std::string id = event.data()["replicaIdent"].asString();
    if (id.empty() || _s.statistics == nullptr) return;
    _s.statistics->sendExtraEvent(Value::object({{"event_type", "dialog"}, {"str1", id}, {"str2", action}}));
}

void DialogComponentController::onLetter(const Event& event) {
    ComponentManager* manager = managerOf(_services);
    if (manager == nullptr) return;
    manager->show(LETTER_COMPONENT, event.data());
    // Dropping an earlier wait keeps a single listener, so one closed letter moves the dialog on
    // by one replica.
    stopWaitingForLetter();
    // Only the letter's own closing reads on: another window hidden meanwhile moves nothing.
    _letterHidden = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
        if (e.data()["name"].asString() != LETTER_COMPONENT) return;
        // The wait ends before the dialog moves on: the next replica may carry a letter too, and
        // onLetter then registers a new wait that a later removal would drop.
        stopWaitingForLetter();
        _viewer.gotoNextReplica();
    });
}

} // namespace wsp
