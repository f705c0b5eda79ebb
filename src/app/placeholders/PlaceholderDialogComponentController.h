#pragma once

#include <cstddef>
#include <memory>

#include "core/components/BaseComponentController.h"

namespace wsp {

class DialogProto;
class DialogPrototypesCollection;
class PlaceholderStoryWindowViewer;

// PLACEHOLDER controller of the dialog window "component_dialog" until the map windows exist:
// shows each replica's text (the dialog's ident, "_" and the replica's ident) with its last
// character's name in a box, the next one on a tap; after the last it hides and then sends
// "dialogCloseEvent". A dialog the configuration lacks closes at the first tap.
class PlaceholderDialogComponentController : public BaseComponentController {
public:
    static constexpr const char* DIALOG_CLOSE_EVENT = "dialogCloseEvent";

    PlaceholderDialogComponentController(PlaceholderStoryWindowViewer& viewer, IBaseController* parent,
                                         const DialogPrototypesCollection* dialogs);
    ~PlaceholderDialogComponentController() override;

    void post_component_show() override;

private:
    void showReplica();
    void next();

    PlaceholderStoryWindowViewer& _viewer;
    const DialogPrototypesCollection* _dialogs;
    std::shared_ptr<DialogProto> _dialog;
    std::size_t _replica = 0;
    bool _ended = false;
    ListenerId _tap = 0;
    ListenerId _hidden = 0;
};

} // namespace wsp
