#pragma once

#include <memory>

#include "core/components/BaseComponentController.h"

namespace wsp {

class DialogReplicaProto;
class LetterComponentViewer;

// The letter window's logic ("component_letter"): reads the replica record it is shown with (a
// plain object, as the dialog hands it over), gives it to the viewer and hides the window when the
// viewer has faded out after a tap. The dialog reads on at that hiding.
class LetterComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_letter";

    LetterComponentController(LetterComponentViewer& viewer, IBaseController* parent);
    ~LetterComponentController() override;

    void pre_component_show(const Value& params) override;
    void component_hide() override;

    const std::shared_ptr<DialogReplicaProto>& replica() const { return _replica; }

private:
    void stopListening();

    LetterComponentViewer& _viewer;
    std::shared_ptr<DialogReplicaProto> _replica;
    ListenerId _complete = 0;
};

} // namespace wsp
