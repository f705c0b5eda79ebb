#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/IBaseData.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

// Makes models from string keys: a factory per key, one registry per application. Every request
// makes a new model, so two requests for one key give two independent models; the registry keeps
// none. A later registration under a key replaces the earlier one.
class ModelRegistry {
public:
    using Factory = std::function<std::shared_ptr<IBaseData>()>;

    explicit ModelRegistry(std::function<void(ModelRegistry&)> platformDefaults = {});

    // Throws std::out_of_range naming the key when nothing is registered under it.
    std::shared_ptr<IBaseData> getModel(std::string_view modelName) const;
    void setModel(std::string modelName, Factory modelClass);
    // Registers T, made with no arguments.
    template <class T>
    void setModel(std::string modelName) {
        setModel(std::move(modelName), []() -> std::shared_ptr<IBaseData> { return std::make_shared<T>(); });
    }

    // The registered keys, in no defined order.
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& entry : _models) result.push_back(entry.first);
        return result;
    }

private:
    StringKeyMap<Factory> _models;
};

} // namespace wsp
