#include "store/sales/windows/SaleControlClasses.h"

#include <array>

#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "store/sales/windows/SaleRewardControl.h"
#include "store/sales/windows/SaleThematicControl.h"

namespace wsp {

namespace {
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
}

bool SaleControlClasses::isSaleControl(std::string_view className) {
    static constexpr std::array<std::string_view, 2> names = {SaleThematicControl::CLASS_NAME, SaleRewardControl::CLASS_NAME};
    for (std::string_view name : names) {
        if (name == className) return true;
    }
    return false;
}

} // namespace wsp
