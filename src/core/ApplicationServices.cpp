/*
 * Answers the component manager's localizator, or null while no component manager is set.
 */
#include "core/ApplicationServices.h"

#include "core/components/ComponentManager.h"

namespace wsp {

ILocalization* ApplicationServices::localization() const {
    return componentManager != nullptr ? componentManager->localizator() : nullptr;
}

} // namespace wsp
