#pragma once

#include <memory>
#include <string>

#include "core/registry/ComponentRegistryInfo.h"
#include "platform/core/Value.h"

namespace wsp {

// One show request held by the window queue: the key, the show parameter handed on unchanged,
// the re-stack flag of the request and the record for its queue settings.
struct ComponentQueueElement {
    std::string componentName;
    Value additionalControllerParams;
    bool needResorting = false;
    std::shared_ptr<ComponentRegistryInfo> componentInfo;

    void dispose() {
        componentName.clear();
        additionalControllerParams = Value();
        needResorting = false;
    }
};

} // namespace wsp
