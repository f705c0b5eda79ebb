// Move hints of a level played through the real scene over the generated pack.
#include <gtest/gtest.h>

#ifdef WISPENDALE_ASSET_DIR
#include "platform/display/DisplayObjectContainer.h"
#include "scene/GameSceneLayers.h"
#include "scene/LevelSceneHarness.h"
#endif

namespace wsp {
namespace {

// Five seconds without a move show a hint. A move that makes a line or a shape gets the line's
// cells outlined on the background-effects layer, under the chips: the target and at least two more.
TEST(GameSceneHint, AHintOfAShapeOutlinesItsCells) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    test::LevelSceneHarness harness(WISPENDALE_ASSET_DIR);
    ASSERT_TRUE(harness.start("001", 4));
    for (int i = 0; i < 600 && !harness.scene->gameSceneController()->touchActive(); ++i) harness.tick();
    ASSERT_TRUE(harness.scene->gameSceneController()->touchActive()) << "the board did not come to wait";
    const auto& background = harness.scene->layers().backgroundFXLayer;
    ASSERT_TRUE(background);
    harness.tick(290);
    const int before = background->numChildren();
    harness.tick(20);
    EXPECT_GE(background->numChildren(), before + 3) ;
#endif
}

} // namespace
} // namespace wsp
