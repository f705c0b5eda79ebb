#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/IBaseController.h"
#include "core/registry/StringKeyMap.h"

namespace wsp {

// Makes controllers from string keys: a factory per key, one registry per application. Every
// request makes a new controller with the given parent (none is allowed: that is how the system
// controller is made) and keeps nothing; construct() is left to the caller. A later registration
// under a key replaces the earlier one.
class ControllerRegistry {
public:
    using Factory = std::function<std::unique_ptr<IBaseController>(IBaseController* baseController)>;

    explicit ControllerRegistry(std::function<void(ControllerRegistry&)> platformDefaults = {});

    // Throws std::out_of_range naming the key when nothing is registered under it.
    std::unique_ptr<IBaseController> getController(std::string_view controllerName,
                                                   IBaseController* baseController) const;
    void setController(std::string controllerName, Factory controllerClass);
    // Registers T, made as T(baseController).
    template <class T>
    void setController(std::string controllerName) {
        setController(std::move(controllerName),
                      [](IBaseController* parent) -> std::unique_ptr<IBaseController> { return std::make_unique<T>(parent); });
    }

    // The registered keys, in no defined order.
    std::vector<std::string> keys() const {
        std::vector<std::string> result;
        for (const auto& entry : _controllers) result.push_back(entry.first);
        return result;
    }

private:
    StringKeyMap<Factory> _controllers;
};

} // namespace wsp
