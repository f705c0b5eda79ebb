/*
 * Links a counter viewer to the user data by giving it a function that reads the amount, not the
 * amount itself, so the viewer can fetch the current value whenever it refreshes.
 */
#pragma once

#include <string_view>

#include "app/placeholders/PlaceholderMoneyCounterViewer.h"
#include "core/SystemData.h"
#include "core/components/BaseComponentController.h"
#include "data/UserData.h"

namespace wsp {

// PLACEHOLDER controller of the cash and stars counters: hands its viewer the profile's cash or
// stars ("coin") at every show.
class PlaceholderMoneyCounterController : public BaseComponentController {
public:
    PlaceholderMoneyCounterController(BaseComponentViewer& viewer, IBaseController* parent, bool stars)
        : BaseComponentController(viewer, parent), _stars(stars) {}

    void post_component_show() override {
        BaseComponentController::post_component_show();
        auto* view = dynamic_cast<PlaceholderMoneyCounterViewer*>(&_component);
        SystemData* root = systemData();
        auto* user = root != nullptr ? dynamic_cast<UserData*>(&root->god()) : nullptr;
        // With another viewer type or no UserData, the viewer keeps the source it had, if any.
        if (view == nullptr || user == nullptr) return;
        const bool stars = _stars;
        // Copies the flag instead of capturing this, so the function does not depend on the
        // controller. The user pointer is raw and has to stay valid for as long as the viewer may
        // call it.
        view->setSource([user, stars] {
            return static_cast<std::int32_t>(stars ? user->getCoin().getValue() : user->getCash().getValue());
        });
    }
    std::string_view logName() const { return "PlaceholderMoneyCounterController"; }

private:
    bool _stars;
};

} // namespace wsp
