/*
 * Photographs the story windows over a painted meadow and checks a few telling pixels and
 * positions in each shot. Each test builds its own stage, lays the meadow under the windows, shows
 * a component through the manager and runs it to a moment when the picture should be settled. The
 * checks are tolerant thresholds on brightness, not comparisons with stored pictures.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "map/windows/StoryWindowStage.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using test::StoryStage;

// Sum of the first three channels, from 0 for black to 765 for white.
int brightness(const PixelImage& shot, int x, int y) {
    const std::uint8_t* p = shot.pixel(x, y);
    return p[0] + p[1] + p[2];
}

// The brightest pixel of a row across the middle third.
int brightestAcross(const PixelImage& shot, int y) {
    int best = 0;
    // On a shot 1024 wide this scans x from 341 to 681.
    for (int x = shot.width / 3; x < 2 * shot.width / 3; ++x) best = std::max(best, brightness(shot, x, y));
    return best;
}

// A meadow with a house under the windows, as the map would lie there.
void meadow(StoryStage& ui) {
    auto ground = std::make_shared<Quad>(ui.stage->stageWidth(), ui.stage->stageHeight(), 0x6aa84f);
    // Index 0 puts the ground beneath whatever is on the stage, and the house follows at index 1.
    ui.stage->addChildAt(ground, 0);
    // Without this texture the meadow is simply left without a house.
    if (TexturePtr house = ui.loader.getTexture("house_decoration_1")) {
        auto picture = std::make_shared<Image>(house);
        picture->setPosition(ui.stage->stageWidth() / 2 - 60, 80);
        ui.stage->addChildAt(picture, 1);
    }
}

TEST(StoryWindowsScreenshot, AChapterTitleStandsInItsRibbonOverTheDimmedMap) {
    StoryStage ui;
    meadow(ui);
    ui.manager.show("component_cinema");
    ui.tick();
    ui.controller<CinemaComponentController>("component_cinema").showChapterText("chapter_1", 3);
    // Halfway through the 3 seconds asked for, so the title is neither arriving nor leaving.
    ui.run(1.5);
    const PixelImage shot = ui.shoot("story_chapter_title");
    // The map is dimmed by 0.3 of black, not hidden; the title is there in the middle.
    const int ground = brightness(shot, 20, shot.height - 20);
    // The ground's channels add up to 106 + 168 + 79 = 353. Under 0.3 of black about 247 remains,
    // between the limits of roughly 212 and 282.
    EXPECT_GT(ground, 0.6 * (0x6a + 0xa8 + 0x4f));
    EXPECT_LT(ground, 0.8 * (0x6a + 0xa8 + 0x4f));
    EXPECT_GT(brightestAcross(shot, shot.height / 2), 600);
}

TEST(StoryWindowsScreenshot, ATextOnBlackIsLightTextOnAFullBlackScreen) {
    StoryStage ui;
    meadow(ui);
    ui.manager.show("component_cinema");
    ui.tick();
    ui.controller<CinemaComponentController>("component_cinema").showTextOnBlack("text_later_garden", 6);
    // Again the middle of the time asked for, 3 of 6 seconds.
    ui.run(3);
    const PixelImage shot = ui.shoot("story_text_on_black");
    EXPECT_LT(brightness(shot, 20, shot.height - 20), 10);
    EXPECT_GT(brightestAcross(shot, shot.height / 2), 600);
}

class MovieShot : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(MovieShot, AMovieFrameFillsTheScreenBetweenItsBars) {
    const auto [w, h] = GetParam();
    StoryStage ui(w, h);
    meadow(ui);
    ui.loadMovieBundle();
    ui.manager.show("component_animation_movie", Value::array({"movie_chapter_1", true}));
    ui.tick();
    ui.run(3);
    // The movie has played for 3 seconds when the tap comes; the skip hint then gets 0.6 seconds
    // to appear before the shot.
    ui.tap();
    ui.run(0.6);
    const PixelImage shot = ui.shoot("story_movie_" + std::to_string(w) + "x" + std::to_string(h));
    // Black bars at the top and bottom, the night sky between, the skip hint over the bottom bar.
    EXPECT_LT(brightness(shot, w / 2, 4), 10);
    // In the bare meadow green (168) is far ahead of blue (79), so more blue than green here shows
    // that the movie covers it.
    const std::uint8_t* sky = shot.pixel(w / 4, h / 4);
    EXPECT_GT(sky[2], sky[1]);
    EXPECT_GT(sky[2], 40);
    EXPECT_GT(brightestAcross(shot, h - 28), 500);
}

// One landscape and one portrait screen, each with its own shot name.
INSTANTIATE_TEST_SUITE_P(Orientations, MovieShot, ::testing::Values(std::pair{1024, 650}, std::pair{650, 1024}));

TEST(StoryWindowsScreenshot, TheDecorChoiceShowsThreeLooksWithTheGlowOnTheChosenOne) {
    // Each pass has a stage of its own, so nothing of the first choice is left for the second. The
    // tutorial request differs in its cast and item, and the OK button must then be hidden.
    for (const bool tutorial : {false, true}) {
        StoryStage ui;
        meadow(ui);
        const std::string cast = tutorial ? "house_decoration_" : "decor_well_";
        Value request = Value::object({{"variantsImageIdent", cast}, {"nextAnimation", "Idle_1"}, {"choice", Value()},
                                       {"protoIdent", "well"}, {"animCast", cast}, {"data", tutorial ? "item11" : "item5"}});
        ui.manager.show("component_decor_choice", request);
        ui.tick();
        ui.run(0.5);
        const PixelImage shot = ui.shoot(tutorial ? "story_decor_choice_tutorial" : "story_decor_choice");
        auto& viewer = ui.viewer<DecorChoiceComponentViewer>("component_decor_choice");
        EXPECT_EQ(viewer.okButton()->visible(), !tutorial);
        // The panel stands on the lower part of the stage; the meadow above it stays in sight.
        const Rectangle panel = viewer.decorButtons()[0]->getBounds(ui.stage.get());
        EXPECT_GT(panel.y, shot.height / 2);
        // The position is checked in both passes, even when the button is not visible.
        const Rectangle ok = viewer.okButton()->getBounds(ui.stage.get());
        EXPECT_NEAR(ok.x + ok.width / 2, shot.width / 2, 2);
        // At least 0.9 of the ground's 353, about 318: unlike the chapter title, this window does
        // not dim the map.
        EXPECT_GT(brightness(shot, 20, 20), 0.9 * (0x6a + 0xa8 + 0x4f));
    }
}

} // namespace
} // namespace wsp
