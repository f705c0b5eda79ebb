#pragma once

#include <vector>

#include "core/components/BaseComponentController.h"
#include "platform/texture/Texture.h"

namespace wsp {

class PlaceholderStoryWindowViewer;

// PLACEHOLDER controller of the decor choice window "component_decor_choice" until the map
// windows exist: the three pictures named by the parameter's "variantsImageIdent" and "1", "2",
// "3", the item's current variant marked (else 1), each pick previewed through the parameter's
// "select" and the mark confirmed through its "confirm" (both called with the variant), then it
// hides. The map screen turns its change record into that parameter.
class PlaceholderDecorChoiceComponentController : public BaseComponentController {
public:
    PlaceholderDecorChoiceComponentController(PlaceholderStoryWindowViewer& viewer, IBaseController* parent);
    ~PlaceholderDecorChoiceComponentController() override;

    void post_component_show() override;
    int selected() const { return _selected; }

private:
    void pick(int variant);
    void confirm();

    PlaceholderStoryWindowViewer& _viewer;
    std::vector<TexturePtr> _pictures;
    int _selected = 1;
    bool _confirmed = false;
    ListenerId _pick = 0;
    ListenerId _confirm = 0;
};

} // namespace wsp
