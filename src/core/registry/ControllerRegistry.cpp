/*
 * Keeps a factory for each string key and runs it on request, handing the caller sole ownership of
 * the new controller. Failures surface as exceptions, so a returned pointer is never null.
 */
#include "core/registry/ControllerRegistry.h"

#include <stdexcept>
#include <utility>

namespace wsp {

ControllerRegistry::ControllerRegistry(std::function<void(ControllerRegistry&)> platformDefaults) {
    if (platformDefaults) platformDefaults(*this);
}

std::unique_ptr<IBaseController> ControllerRegistry::getController(std::string_view controllerName,
                                                                   IBaseController* baseController) const {
    auto found = _controllers.find(controllerName);
    // A key can be present with an empty std::function; calling that would throw
    // std::bad_function_call without naming the key, so it counts as unregistered.
    if (found == _controllers.end() || !found->second) {
        throw std::out_of_range("ControllerRegistry: no controller registered under '" + std::string(controllerName) + "'");
    }
    std::unique_ptr<IBaseController> controller = found->second(baseController);
    if (!controller) {
        throw std::runtime_error("ControllerRegistry: the factory of '" + std::string(controllerName) + "' made nothing");
    }
    return controller;
}

void ControllerRegistry::setController(std::string controllerName, Factory controllerClass) {
    _controllers.insert_or_assign(std::move(controllerName), std::move(controllerClass));
}

} // namespace wsp
