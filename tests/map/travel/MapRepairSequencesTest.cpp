#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MapViewerFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/travel/MapItemControl.h"

namespace wsp {
namespace {

using test::MapAccess;
using test::MapViewerFixture;

// The guide's counts in the fixture's library: Turn 4, FlyUp 6, FlyDown 8, fairy_out 10,
// fairy_in 12, In_Cast 14, Cast 16. The item's: Cast_item 9, deco_v1_in 7, deco_v2_in 5.
class MapRepairSequencesTest : public ::testing::Test, public MapViewerFixture {
protected:
    void SetUp() override {
        addSegments(36, 256);
        collection = maps(part("m", 36, 6, 256, R"(,"mapItems":[
            {"ident":"house","animation":"big","map_point":{"x":800,"y":600},"wizard_point":{"x":700,"y":650}},
            {"ident":"Dog","animation":"big","map_point":{"x":300,"y":300},"wizard_point":{"x":300,"y":300}}])"));
        data = mapData("m");
        auto proto = collection->getMapProtoByIdent("m")->getMapItemByIdent("house");
        data->items.push_back(std::make_shared<MapItemUserData>("house", proto));
        house = proto;
        viewer->addEventListener("repaircomplete", [this](const Event&) { events.emplace_back(frame, "repaircomplete"); });
        viewer->addEventListener("fairyMoveComplete", [this](const Event&) { events.emplace_back(frame, "fairyMoveComplete"); });
    }
    void withGuide(double x, double y, double facing = 1) {
        addCharacter(*data, R"({"name":"fairy","clip":"fairy","animation":"Show"})");
        build();
        ASSERT_NE(viewer->fairy, nullptr);
        viewer->fairy->setPosition(x, y);
        viewer->fairy->setScaleX(facing);
    }
    void build() {
        init(*viewer, collection, data);
        view = viewer->mapItemViews().back();
        ASSERT_EQ(view->ident(), "house");
    }
    // Ticks, noting on which frame the guide's and the item's labels change.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            tick();
            if (viewer->fairy && viewer->fairy->animation()) {
                const std::string label = viewer->fairy->animation()->sequence().value_or("");
                if (label != guideLabel) labels.emplace_back(frame, "guide " + label);
                guideLabel = label;
            }
            const std::string label = view->getAnimationLabel();
            if (label != itemLabel) labels.emplace_back(frame, "item " + label);
            itemLabel = label;
        }
    }
    int frameOf(const std::string& what) const {
        for (const auto& [f, w] : labels) {
            if (w == what) return f;
        }
        for (const auto& [f, w] : events) {
            if (w == what) return f;
        }
        return -1;
    }
    int soundFrame(const std::string& id, int nth = 0) const {
        for (std::size_t i = 0; i < viewer->sounds.size(); ++i) {
            if (viewer->sounds[i] == id && nth-- == 0) return viewer->soundFrames[i];
        }
        return -1;
    }

    std::shared_ptr<test::RecordingMapViewer> viewer = makeViewer();
    std::shared_ptr<MapPartPrototypeCollection> collection;
    std::shared_ptr<UserTempMapData> data;
    std::shared_ptr<MapItemPrototype> house;
    std::shared_ptr<MapItemControl> view;
    std::vector<std::pair<int, std::string>> labels, events;
    std::string guideLabel, itemLabel = "Idle_0";
};

TEST_F(MapRepairSequencesTest, WithoutAGuideTheItemChangesAtTwentyThreeAndAHalf) {
    build();
    frame = 0;
    viewer->showRepairAnimation(house, "", "Idle_1");
    EXPECT_FALSE(viewer->enabled());
    run(100);
    // 23.5 runs on the next whole pass.
    EXPECT_EQ(frameOf("item Idle_1"), 24);
    EXPECT_EQ(frameOf("repaircomplete"), 91);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(soundFrame("fly_in"), 1);
    EXPECT_EQ(soundFrame("map_object_transform"), 1);
    EXPECT_FALSE(viewer->enabled());
}

TEST_F(MapRepairSequencesTest, AGuideAlreadyThereCastsOnFrameTwo) {
    withGuide(701, 650);
    viewer->scrollMapToPoint({300, 300}, 0);
    frame = 0;
    viewer->showRepairAnimation(house, "", "Idle_1");
    run(120);
    EXPECT_EQ(frameOf("fairyMoveComplete"), 1);
    EXPECT_EQ(frameOf("guide Cast"), 2);
    // d = 2, c = 16: the transform at 18, the item at 40.5, the end at 108.
    EXPECT_EQ(soundFrame("map_object_transform"), 18);
    EXPECT_EQ(frameOf("guide Idle"), 18);
    EXPECT_EQ(frameOf("item Idle_1"), 41);
    EXPECT_EQ(frameOf("repaircomplete"), 108);
    // The camera still went there, the point at 0.6 of the view's height.
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -700);
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -(650 - 65));
}

TEST_F(MapRepairSequencesTest, FlightsUnderTwoHundredPixelsAndTeleportsFromThere) {
    struct Case {
        const char* name;
        double startX;
        double facing;
        int moveComplete;
        int cast;
    };
    // Target (700, 650). 199.9 px: FlyUp at 1, Fly at 7 for 0.5997 s = 35 frames, FlyDown at 42,
    // done at 50. Facing left first: a turn of 4 frames before the take-off.
    const Case cases[] = {
        {"flight", 700 - 199.9, 1, 50, 51},
        {"flight after a turn", 700 - 199.9, -1, 54, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        labels.clear();
        events.clear();
        guideLabel.clear();
        withGuide(c.startX, 650, c.facing);
        frame = 0;
        viewer->showRepairAnimation(house, "", "Idle_1");
        run(60);
        EXPECT_EQ(frameOf("guide FlyDown") + 8, c.moveComplete);
        EXPECT_EQ(frameOf("fairyMoveComplete"), c.moveComplete);
        EXPECT_EQ(frameOf("guide Cast"), c.cast);
        EXPECT_NEAR(viewer->fairy->x(), 700, 0.01);
        EXPECT_EQ(viewer->fairy->scaleX(), 1);
        run(150);
        viewer->clearCharacters();
        data = mapData("m");
        data->items.push_back(std::make_shared<MapItemUserData>("house", house));
    }
}

TEST_F(MapRepairSequencesTest, ATeleportEndsInACastAndAsksForFlyInTwice) {
    withGuide(500, 650, 1);
    frame = 0;
    viewer->showRepairAnimation(house, "", "Idle_1");
    run(40);
    // fairy_out at 1 (10 frames), the jump and "In_Cast" at 11, done at 11; d = 12.
    EXPECT_EQ(frameOf("guide fairy_out"), 1);
    EXPECT_EQ(frameOf("guide In_Cast"), 11);
    EXPECT_EQ(frameOf("fairyMoveComplete"), 11);
    EXPECT_EQ(soundFrame("character_appear"), 1);
    // Once at the arrival and once at the start of the cast: the sound manager drops the second.
    EXPECT_EQ(soundFrame("fly_in", 0), 11);
    EXPECT_EQ(soundFrame("fly_in", 1), 12);
    EXPECT_EQ(frameOf("guide Cast"), -1);
    EXPECT_DOUBLE_EQ(viewer->fairy->x(), 700);
    // c is the count of "In_Cast": the transform at 12 + 14.
    EXPECT_EQ(soundFrame("map_object_transform"), 26);
}

TEST_F(MapRepairSequencesTest, WithACastLabelTheItemCastsTwoSecondsAfterTheMove) {
    withGuide(701, 650);
    frame = 0;
    viewer->showRepairAnimation(house, "Cast_item", "Idle_1", false);
    run(160);
    // d = 2: the item's cast at 122 for 9 frames, then the label and the end together.
    EXPECT_EQ(frameOf("item Cast_item"), 122);
    EXPECT_EQ(frameOf("item Idle_1"), 131);
    EXPECT_EQ(frameOf("repaircomplete"), 131);
}

TEST_F(MapRepairSequencesTest, HidingMidRepairFinishesItOnce) {
    withGuide(500, 650);
    viewer->showRepairAnimation(house, "Cast_item", "Idle_1");
    run(30);
    EXPECT_TRUE(events.size() == 1u && events[0].second == "fairyMoveComplete");
    viewer->hide();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].second, "repaircomplete");
    EXPECT_EQ(view->getAnimationLabel(), "Idle_1");
    run(200);
    EXPECT_EQ(events.size(), 2u);
    // A repair that already ended is not finished again.
    viewer->show();
    build();
    viewer->showRepairAnimation(house, "", "Idle_1");
    run(150);
    events.clear();
    viewer->hide();
    EXPECT_TRUE(events.empty());
}

TEST_F(MapRepairSequencesTest, DecorPreviewsSwitchToTheirLoopAndTheConfirmationEndsAtOnce) {
    build();
    viewer->showDecorChoseAnimation(house, "deco", 1, false);
    EXPECT_EQ(view->getAnimationLabel(), "deco_v1_in");
    run(3);
    // The same preview again changes nothing.
    viewer->showDecorChoseAnimation(house, "deco", 1, false);
    run(3);
    EXPECT_EQ(view->getAnimationLabel(), "deco_v1_in");
    run(2);
    EXPECT_EQ(view->getAnimationLabel(), "deco_v1");
    // Another variant cancels the pending switch of the first.
    viewer->showDecorChoseAnimation(house, "deco", 1, false);
    run(2);
    viewer->showDecorChoseAnimation(house, "deco", 2, false);
    run(5);
    EXPECT_EQ(view->getAnimationLabel(), "deco_v2");
    run(10);
    EXPECT_EQ(view->getAnimationLabel(), "deco_v2");
    frame = 0;
    viewer->showDecorChoseAnimation(house, "deco", 2, true);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], std::make_pair(0, std::string("repaircomplete")));
    EXPECT_EQ(view->getAnimationLabel(), "deco_v2_fix");
    run(5);
    EXPECT_EQ(view->getAnimationLabel(), "deco_v2");
}

TEST_F(MapRepairSequencesTest, PlayAnimationPrefersAnItemThenCharactersThenCallsBackAtOnce) {
    addCharacter(*data, R"({"name":"Dog","clip":"Dog","animation":"Run"})");
    build();
    int itemBack = -1, charBack = -1, none = -1;
    frame = 0;
    viewer->playAnimation("Dog", "Idle_1", false, [&] { itemBack = frame; });
    EXPECT_EQ(viewer->characterViews().front()->animation()->sequence().value_or(""), "Run");
    viewer->clearCharacters();
    addCharacter(*data, R"({"name":"Pup","clip":"Dog","animation":"Idle"})");
    build();
    frame = 0;
    viewer->playAnimation("Pup", "Run", true, [&] { charBack = frame; });
    viewer->playAnimation("nobody", "Run", true, [&] { none = frame; });
    EXPECT_EQ(none, 0);
    run(10);
    EXPECT_EQ(itemBack, 3);  // Idle_1: 3 movie frames, one less for an item
    EXPECT_EQ(charBack, 6);  // Run: 4 movie frames
    // A label that the movie lacks ends on the next pass.
    int missing = -1;
    frame = 0;
    viewer->playAnimation("house", "nothing", true, [&] { missing = frame; });
    run(2);
    EXPECT_EQ(missing, 1);
}

} // namespace
} // namespace wsp
