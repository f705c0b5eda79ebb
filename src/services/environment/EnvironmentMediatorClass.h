#pragma once

#include <functional>
#include <memory>
#include <string>

namespace wsp {

class BaseEnvironmentMediator;
class IBaseController;

// A mediator class the build wants: its qualified name for the loading steps and how to make one
// with the environment controller's parent.
struct EnvironmentMediatorClass {
    std::string qualifiedName;
    std::function<std::unique_ptr<BaseEnvironmentMediator>(IBaseController* parent)> make;
};

} // namespace wsp
