#include "scene/FXCommandTarget.h"

#include <stdexcept>
#include <string>

#include "scene/FXManager.h"

namespace wsp {

void FXCommandTarget::checkFunction(uint32_t functionId) const {
    // The manager's ids are 0 to 18; checked here without building the call.
    if (functionId > 18) {
        throw std::out_of_range("FXManager::getFunction() functionId " + std::to_string(functionId) + " not founded!");
    }
}

void FXCommandTarget::callFunction(uint32_t functionId, ArgumentSpan arguments) {
    _fx.getFunction(functionId)(FXManager::Arguments(arguments.data(), arguments.size()));
}

} // namespace wsp
