/*
 * Registers a factory for each sale window control and tells whether a class name belongs to one
 * of them. Both methods read the names from the same `CLASS_NAME` constants, but each keeps its
 * own list, so a new control has to be added to both or it is either never made or never accepted.
 */
#include "store/sales/windows/SaleControlClasses.h"

#include <array>

#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "store/sales/windows/SalePuzzleFreeControl.h"
#include "store/sales/windows/SalePuzzleRealControl.h"
#include "store/sales/windows/SalePuzzleVirtualControl.h"
#include "store/sales/windows/SaleRewardControl.h"
#include "store/sales/windows/SaleThematicControl.h"

namespace wsp {

namespace {
// The lambda captures nothing, so the stored factory depends on no object that could go away
// before it is called.
template <class Control>
void control(ClassRegistry& classes) {
    classes.set<UiBuilder::ControlFactory>(Control::CLASS_NAME, [](const ControlArgs& args) -> std::shared_ptr<BaseControl> {
        return std::make_shared<Control>(args);
    });
}
} // namespace

void SaleControlClasses::registerIn(ClassRegistry& classes) {
    control<SaleThematicControl>(classes);
    control<SaleRewardControl>(classes);
    control<SalePuzzleFreeControl>(classes);
    control<SalePuzzleVirtualControl>(classes);
    control<SalePuzzleRealControl>(classes);
}

bool SaleControlClasses::isSaleControl(std::string_view className) {
    static constexpr std::array<std::string_view, 5> names = {SaleThematicControl::CLASS_NAME, SaleRewardControl::CLASS_NAME,
                                                              SalePuzzleFreeControl::CLASS_NAME, SalePuzzleVirtualControl::CLASS_NAME,
                                                              SalePuzzleRealControl::CLASS_NAME};
    // The match is exact and case-sensitive, so a name with a namespace in front is refused.
    for (std::string_view name : names) {
        if (name == className) return true;
    }
    return false;
}

} // namespace wsp
