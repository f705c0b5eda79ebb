/*
 * Keeps a factory for each string key and turns a request into a freshly made shared model, or an
 * exception when that fails, so callers need no null check.
 */
#include "core/registry/ModelRegistry.h"

#include <stdexcept>
#include <utility>

namespace wsp {

ModelRegistry::ModelRegistry(std::function<void(ModelRegistry&)> platformDefaults) {
    if (platformDefaults) platformDefaults(*this);
}

std::shared_ptr<IBaseData> ModelRegistry::getModel(std::string_view modelName) const {
    auto found = _models.find(modelName);
    if (found == _models.end() || !found->second) {
        throw std::out_of_range("ModelRegistry: no model registered under '" + std::string(modelName) + "'");
    }
    std::shared_ptr<IBaseData> model = found->second();
    if (!model) throw std::runtime_error("ModelRegistry: the factory of '" + std::string(modelName) + "' made nothing");
    return model;
}

void ModelRegistry::setModel(std::string modelName, Factory modelClass) {
    // Plain insert would keep the existing factory, and a replacement registered after the
    // platform defaults would be lost.
    _models.insert_or_assign(std::move(modelName), std::move(modelClass));
}

} // namespace wsp
