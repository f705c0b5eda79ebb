#include <gtest/gtest.h>

#include "core/ApplicationServices.h"
#include "core/registry/ClassRegistry.h"
#include "platform/anim/Scheduler.h"
#include "scene/Pools.h"
#include "scene/SceneClasses.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {
namespace {

// The loading overlay makes both by name from the services object.
TEST(SceneClasses, PoolsAndTheSharedPlayerViewAreMadeByName) {
    ClassRegistry classes;
    SceneClasses::registerIn(classes);
    Scheduler scheduler;
    ApplicationServices services;
    EXPECT_THROW((classes.create<Pools, ApplicationServices&>("Pools", services)), std::logic_error);
    services.scheduler = &scheduler;
    services.pools = classes.create<Pools, ApplicationServices&>("Pools", services);
    EXPECT_EQ(&services.pools->scheduler(), &scheduler);
    const double r = services.pools->random();
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 1.0);
    auto view = classes.create<VirtualQuavlePlayer, ApplicationServices&>("VirtualQuavlePlayer", services);
    EXPECT_EQ(view->animation(), nullptr);
}

} // namespace
} // namespace wsp
