#include "scene/SceneClasses.h"

#include <memory>
#include <stdexcept>

#include "core/ApplicationServices.h"
#include "core/registry/ClassRegistry.h"
#include "scene/Pools.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

namespace {
Scheduler& schedulerOf(const ApplicationServices& services) {
    if (services.scheduler == nullptr) throw std::logic_error("the services object has no scheduler yet");
    return *services.scheduler;
}
} // namespace

void SceneClasses::registerIn(ClassRegistry& classes) {
    classes.set<std::shared_ptr<Pools>(ApplicationServices&)>(
        "Pools", [](ApplicationServices& services) { return std::make_shared<Pools>(schedulerOf(services)); });
    classes.set<std::shared_ptr<VirtualQuavlePlayer>(ApplicationServices&)>(
        "VirtualQuavlePlayer",
        [](ApplicationServices& services) { return VirtualQuavlePlayer::create(schedulerOf(services)); });
}

} // namespace wsp
