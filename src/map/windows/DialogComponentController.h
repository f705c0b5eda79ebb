#pragma once

#include <functional>

#include "core/components/BaseComponentController.h"

namespace wsp {

class DialogComponentViewer;
class DialogPrototypesCollection;
class IStatisticController;
class QuestsData;
class ScenarioResourcesStorage;

// The dialog window's logic ("component_dialog"): starts the viewer on the dialog the opener
// names, reports every replica shown and left to analytics, opens a replica's letter and reads on
// when that letter closes, and hides the window when the viewer is done.
//
// "dialogCloseEvent" is sent once the window is down (the component manager's "componentHide" of
// the dialog), not while it still counts as open: a scenario step that waits for it may open the
// next dialog at once, and a dialog closed by anything else still lets its scenario go on.
class DialogComponentController : public BaseComponentController {
public:
    static constexpr const char* DIALOG_CLOSE_EVENT = "dialogCloseEvent";
    static constexpr const char* COMPONENT_NAME = "component_dialog";
    static constexpr const char* LETTER_COMPONENT = "component_letter";

    // What the window reads, found where it is made. The scenario resources are asked at each
    // show: the map makes its scenarios controller after the window's record.
    struct Services {
        const DialogPrototypesCollection* dialogs = nullptr;
        const QuestsData* quests = nullptr;
        IStatisticController* statistics = nullptr;
        std::function<ScenarioResourcesStorage*()> resources;
    };

    DialogComponentController(DialogComponentViewer& viewer, IBaseController* parent, Services services);
    ~DialogComponentController() override;

    void pre_component_show(const Value& params) override;
    void component_hide() override;

protected:
    const Services& dialogServices() const { return _s; }

private:
    void stopListening();
    void stopWaitingForLetter();
    void onReplica(const Event& event, const char* action);
    void onLetter(const Event& event);

    DialogComponentViewer& _viewer;
    Services _s;
    ListenerId _complete = 0;
    ListenerId _replicaShow = 0;
    ListenerId _replicaHide = 0;
    ListenerId _letter = 0;
    ListenerId _letterHidden = 0;
    ListenerId _hidden = 0;
};

} // namespace wsp
