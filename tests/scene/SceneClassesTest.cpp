/*
 * Makes scene classes by name through a ClassRegistry, with the services object as their
 * constructor argument, and checks what they take from it. The pools need the scheduler, so it
 * must be set in the services first. The loading overlay gets its player from the pools and must
 * still work when there is none to be had.
 */
#include <gtest/gtest.h>

#include "core/ApplicationServices.h"
#include "core/registry/ClassRegistry.h"
#include "platform/anim/Scheduler.h"
#include "scene/Pools.h"
#include "scene/SceneClasses.h"
#include "scene/VirtualQuavlePlayer.h"
#include "core/support/LogCapture.h"
#include "level/RurarOruzovGamefieldLoader.h"
#include "platform/display/Stage.h"
#include "scene/SceneFixture.h"

namespace wsp {
namespace {

// The loading overlay makes both by name from the services object.
TEST(SceneClasses, PoolsAndTheSharedPlayerViewAreMadeByName) {
    ClassRegistry classes;
    SceneClasses::registerIn(classes);
    Scheduler scheduler;
    ApplicationServices services;
    // The services have no scheduler yet, so making the pools is refused with an exception; the
    // same call succeeds once it is set.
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

// An overlay made before the pools have reached "loader" gets a player made on the spot, which
// the pool then keeps; without pools, or with a library that lacks the movie, it has no
// animation and says why.
TEST(SceneClasses, TheLoadingOverlaysAnimationIsMadeWhenNotPooledYet) {
    test::SceneFixture f;
    ClassRegistry classes;
    SceneClasses::registerIn(classes);
    ApplicationServices services;
    services.scheduler = &f.scheduler;
    services.stage = f.stage.get();
    services.loader = &f.loader;
    services.classes = &classes;
    // This form of shared_ptr points at the fixture's pools without owning them. Nothing is
    // deleted when it goes, so the fixture must outlive the services.
    services.pools = std::shared_ptr<Pools>(std::shared_ptr<void>(), &f.pools);
    ASSERT_FALSE(f.pools.hasAnimation("loader"));
    auto overlay = std::make_shared<RurarOruzovGamefieldLoader>(services);
    ASSERT_TRUE(overlay->animation());
    EXPECT_TRUE(f.pools.hasAnimation("loader"));
    EXPECT_DOUBLE_EQ(overlay->animation()->x(), 320);
    EXPECT_DOUBLE_EQ(overlay->animation()->y(), 320);
    overlay->remove();
    // Steps the scheduler on after remove, while everything the overlay uses is still alive.
    f.run(1.8);

    struct Case {
        const char* name;
        bool pools;
        const char* movie;
    };
    for (const Case& c : {Case{"no pools", false, "loader"}, Case{"no movie", true, "no_loader"}}) {
        test::SceneFixture g;
        std::string library = test::sceneLibraryJson();
        // The 8 characters are the name with its two quotes. The "no pools" case puts the same
        // name back, so its library still has the movie and only the pools are absent.
        library.replace(library.find("\"loader\""), 8, std::string("\"") + c.movie + "\"");
        g.loader.core().addObject("other_config", Value::parseJson(library));
        g.loader.core().addTexture("other", Texture::withSize(256, 160));
        LibraryAssetManager other(g.loader, "other");
        g.pools._library_main = &other;
        // The copy keeps the stage and the registry from above; the scheduler, loader and pools
        // are replaced by this round's own.
        ApplicationServices bare = services;
        bare.scheduler = &g.scheduler;
        bare.loader = &g.loader;
        bare.pools = c.pools ? std::shared_ptr<Pools>(std::shared_ptr<void>(), &g.pools) : nullptr;
        // The capture has to begin before the overlay is made, because the message comes from its
        // construction.
        test::LogCapture log;
        auto without = std::make_shared<RurarOruzovGamefieldLoader>(bare);
        EXPECT_FALSE(without->animation()) << c.name;
        bool said = false;
        for (const std::string& line : log.lines()) said = said || line.find("no animation loader") != std::string::npos;
        EXPECT_TRUE(said) << c.name;
        // Removal must also work for an overlay that has no animation.
        without->remove();
        g.run(1.8);
    }
}

} // namespace
} // namespace wsp
