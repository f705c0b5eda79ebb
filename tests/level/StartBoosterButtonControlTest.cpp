// The start-booster tile over the generated pack's layout, pictures and font, in a test window
// that holds a row of tiles.
#include <gtest/gtest.h>

#include "data/StartUserBoosterData.h"
#include "level/ShopWindowFixture.h"
#include "level/StartBoosterButtonControl.h"
#include "platform/display/Image.h"
#include "platform/input/TouchProcessor.h"
#include "platform/text/TextField.h"
#include "platform/ui/ContainerButton.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp::test {
namespace {

// A minimal window whose one job is to create tiles through createControl(), the way a real viewer
// gets its controls.
class TileRow : public BaseComponentViewer {
public:
    using BaseComponentViewer::BaseComponentViewer;
    std::shared_ptr<StartBoosterButtonControl> add(std::shared_ptr<StartUserBoosterData> data, double x, double y) {
        // The control comes from the class and layout registered under CONTROL_NAME, so Tiles must
        // register both first. A control of another type gives null.
        auto tile = std::dynamic_pointer_cast<StartBoosterButtonControl>(createControl(StartBoosterButtonControl::CONTROL_NAME));
        if (!tile) return nullptr;
        // The record is bound before the tile joins the display list, so it is never on the stage
        // without data.
        tile->setStartUserBoosterData(std::move(data));
        tile->setPosition(x, y);
        addChild(tile);
        return tile;
    }
};

// Builds a window with an empty root and keeps its viewer as the row that tiles are added to.
// Everything is registered before show(), and one tick passes before the viewer is fetched.
struct Tiles {
    Tiles() {
        w.classes.setClass<BaseControl, StartBoosterButtonControl, const ControlArgs&>(StartBoosterButtonControl::CONTROL_NAME);
        const std::filesystem::path layouts = std::filesystem::path(WISPENDALE_ASSET_DIR) / "data" / "layouts";
        // The tile uses the real layout file from the asset folder, while the window around it
        // needs just the bare sprite given below.
        w.loader.core().addObject(StartBoosterButtonControl::CONTROL_NAME,
                                  Value::parseJson(Files::readText(layouts / "control_start_booster.json")));
        w.loader.core().addObject("test_start_boosters", Value::parseJson(R"({"layout":{"type":"sprite","name":"root"}})"));
        w.add("test_start_boosters",
              [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                  return std::make_shared<BaseComponentController>(v, p);
              },
              [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return std::make_shared<TileRow>(a); },
              20000);
        w.manager.show("test_start_boosters");
        w.tick();
        row = std::dynamic_pointer_cast<TileRow>(w.manager.takeComponent("test_start_boosters"));
    }
    // Type and count go in through readExternal(), as from a saved profile; the unlocked state is
    // not part of that record and is set separately.
    static std::shared_ptr<StartUserBoosterData> booster(const std::string& type, int count, bool unlocked) {
        auto data = std::make_shared<StartUserBoosterData>();
        data->readExternal(Value::object({{"type", type}, {"value", count}}));
        data->setIsUnlocked(unlocked);
        return data;
    }
    std::shared_ptr<StartBoosterButtonControl> tile(std::shared_ptr<StartUserBoosterData> data, double x = 100, double y = 200) {
        auto made = row->add(std::move(data), x, y);
        EXPECT_TRUE(made);
        return made;
    }

    // Members are destroyed in reverse order, so row lets go of its viewer before the window w is
    // torn down.
    ShopWindow w;
    std::shared_ptr<TileRow> row;
};

// What a tile shows: its own picture, and by its record the lock, the count on its leaf, or the
// check mark on the green leaf.
std::string look(const StartBoosterButtonControl& t) {
    // The parts are added in a fixed order, so one string comparison also proves that nothing else
    // is showing. A type without a picture adds an empty name, and its look starts with a space,
    // as for type "7" below.
    std::string s = t.visiblePicture();
    if (t.lockImage()->visible()) s += " lock";
    if (t.valueText()->visible()) s += " text:" + t.valueText()->text();
    if (t.leafOrange()->visible()) s += " orange";
    if (t.leafGreen()->visible()) s += " green";
    if (t.checkImage()->visible()) s += " check";
    return s;
}

TEST(StartBoosterButtonControl, TheTileDrawsItsRecordsState) {
    struct Case {
        const char* type;
        int count;
        bool unlocked;
        int taps; // changeActivate calls after binding
        const char* look;
    };
    // A locked tile shows just the lock, even with a count of 3. Unlocked, a count of 0 reads "+"
    // on the orange leaf and a higher one its number on the green leaf; one tap swaps the number
    // for the check mark, and a second brings it back.
    const Case cases[] = {
        {"2", 3, false, 0, "_booster2 lock"},
        {"1", 0, true, 0, "_booster1 text:+ orange"},
        {"3", 3, true, 0, "_booster3 text:3 green"},
        {"3", 3, true, 1, "_booster3 green check"},
        {"3", 3, true, 2, "_booster3 text:3 green"},
        {"7", 1, true, 0, " text:1 green"},
    };
    Tiles f;
    for (const Case& c : cases) {
        auto data = Tiles::booster(c.type, c.count, c.unlocked);
        auto tile = f.tile(data);
        // The record changes after the tile is bound to it, so the tile has to follow the change
        // by itself.
        for (int i = 0; i < c.taps; ++i) data->changeActivate();
        EXPECT_EQ(look(*tile), c.look) << c.type << " " << c.count << " taps " << c.taps;
        EXPECT_EQ(tile->getBoosterIdent(), c.type);
        EXPECT_TRUE(tile->touchable());
        // Each case puts its tile at the same default position, so the previous one is removed
        // first.
        tile->removeFromParent(true);
    }
}

// The lock hint stays up after the tap that opened it and goes at the next touch anywhere; a tap
// on the tile reaches its listener as the tile's own "triggered".
TEST(StartBoosterButtonControl, TheLockHintGoesAtTheNextTouchAnywhere) {
    Tiles f;
    auto tile = f.tile(Tiles::booster("2", 0, false));
    int triggered = 0;
    tile->addEventListener(StartBoosterButtonControl::TRIGGERED, [&](const Event&) { ++triggered; });
    TouchProcessor touches(*f.w.stage);
    // The point is given in the tile's own coordinates and converted, because the touch processor
    // works on the stage.
    const Point centre = tile->localToGlobal({55, 40});
    touches.pointer(0, TouchPhase::Began, centre.x, centre.y, 0);
    touches.pointer(0, TouchPhase::Ended, centre.x, centre.y, 0.05);
    EXPECT_EQ(triggered, 1);
    tile->hintText("Opens after level 3");
    tile->hintVisible(true);
    f.w.tick();
    EXPECT_TRUE(tile->hintContainer()->visible());
    EXPECT_EQ(tile->hintTextField()->text(), "Opens after level 3");
    // The press alone closes the hint, before any release, and at a point away from the tile.
    touches.pointer(0, TouchPhase::Began, 900, 600, 1);
    EXPECT_FALSE(tile->hintContainer()->visible());
    // Ends the touch, so that the same pointer can begin a new one further down.
    touches.pointer(0, TouchPhase::Ended, 900, 600, 1.05);

    tile->dispose();
    // The shared pointer keeps the disposed tile alive, so its hint can still be switched on; only
    // the reaction to the stage is gone.
    tile->hintVisible(true);
    touches.pointer(0, TouchPhase::Began, 900, 600, 2);
    EXPECT_TRUE(tile->hintContainer()->visible()) << "a disposed tile no longer listens to the stage";
}

// Bought three of a booster that showed "+": 1, 2 and 3 at 0, 0.4 and 0.8 s, each with a pulse,
// and at 1.2 s the check mark in place of the count and taps again; a purchase that does not
// raise the count shows the check mark on the next frame.
TEST(StartBoosterButtonControl, ABuyCountsUpStepByStepThenShowsTheChoice) {
    Tiles f;
    auto data = Tiles::booster("1", 0, true);
    auto tile = f.tile(data);
    ASSERT_EQ(tile->valueText()->text(), "+");
    // The count is raised first and the booster activated after: forceActivate() is what starts
    // the counting from the old number to the new one.
    data->increase(ModelWriter::modelKey(), 3);
    EXPECT_EQ(tile->valueText()->text(), "+") << "a change of count alone does not rewrite the text";
    data->forceActivate();
    // Touches are off while the numbers run, so a tap cannot change the choice halfway.
    EXPECT_FALSE(tile->touchable());
    EXPECT_TRUE(tile->leafGreen()->visible());
    std::vector<std::string> seen;
    double biggest = 1;
    // The checks at frames 2, 26 and 50 are 24 frames apart, one step of 0.4 s. Three steps end
    // shortly after frame 72, so frame 70 is still counting and frame 80 is past the end.
    for (int frame = 1; frame <= 80; ++frame) {
        f.w.tick();
        // Only changes are kept, so the list would reveal a skipped, repeated or extra number. Its
        // first entry is "1", not "+", because the first tick already replaces the text.
        if (seen.empty() || seen.back() != tile->valueText()->text()) seen.push_back(tile->valueText()->text());
        // The pulse is sampled once per frame and its exact peak can fall between two frames,
        // hence the 0.02 tolerance on it.
        biggest = std::max(biggest, tile->valueText()->scaleX());
        if (frame == 2) {
            EXPECT_EQ(tile->valueText()->text(), "1");
        }
        if (frame == 26) {
            EXPECT_EQ(tile->valueText()->text(), "2");
        }
        if (frame == 50) {
            EXPECT_EQ(tile->valueText()->text(), "3");
        }
        if (frame == 70) {
            EXPECT_FALSE(tile->touchable());
            EXPECT_TRUE(tile->valueText()->visible());
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_NEAR(biggest, StartBoosterButtonControl::PULSE_SCALE, 0.02);
    EXPECT_DOUBLE_EQ(tile->valueText()->scaleX(), 1);
    EXPECT_TRUE(tile->touchable());
    EXPECT_EQ(look(*tile), "_booster1 green check");

    auto same = Tiles::booster("2", 2, true);
    auto other = f.tile(same, 300);
    // The count has not risen since the tile was bound, so there is nothing to run through, yet
    // the check mark still waits for a tick.
    same->forceActivate();
    EXPECT_FALSE(other->checkImage()->visible());
    f.w.tick();
    EXPECT_EQ(look(*other), "_booster2 green check");
    EXPECT_TRUE(other->touchable());
}

// The four looks side by side, for a person to see.
TEST(StartBoosterButtonControl, ScreenshotOfTheFourStates) {
    Tiles f;
    auto counting = Tiles::booster("1", 0, true);
    auto chosen = Tiles::booster("3", 2, true);
    auto locked = f.tile(Tiles::booster("2", 0, false), 250, 300);
    locked->hintText("Opens after level 3");
    locked->hintVisible(true);
    f.tile(counting, 400, 300);
    f.tile(Tiles::booster("3", 3, true), 550, 300);
    f.tile(chosen, 700, 300);
    chosen->changeActivate();
    counting->increase(ModelWriter::modelKey(), 3);
    counting->forceActivate();
    // At 0.45 s the counting tile is just past its second step at 0.4 s, so the picture catches it
    // in the middle of its run.
    f.w.run(0.45);
    const PixelImage shot = f.w.shoot("start_booster_tiles");
    EXPECT_EQ(shot.width, 1024);
}

} // namespace
} // namespace wsp::test
