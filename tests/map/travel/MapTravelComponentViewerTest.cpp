/*
 * Builds small maps from JSON on a headless stage and checks what the map viewer makes of them:
 * layers, scale, scroll, items, gates, swarms, characters and the quest badge. The viewer is
 * created and shown once per test, and each test then adds segment textures, hands over a map
 * collection with the player's temporary data through init, and reads the viewer back. Builds
 * happen inside init, while swarms, hiding characters and the complete event need frames, so those
 * checks run the shared scheduler with tick. Several tests call init again on the same viewer to
 * see what a rebuild keeps and what it replaces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MapViewerFixture.h"
#include "core/support/LogCapture.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/ScenarioStepPrototype.h"
#include "map/travel/FlitterwingParticleSystem.h"
#include "map/travel/MapGateView.h"
#include "map/travel/MapItemControl.h"
#include "platform/culling/ICullingContainer.h"
#include "platform/culling/NonCullingSprite.h"
#include "platform/culling/QuadtreeSprite.h"
#include "platform/ui/Button.h"

namespace wsp {
namespace {

using test::LogCapture;
using test::MapAccess;
using test::MapViewerFixture;

// Counts lines that contain the part, not occurrences: a line holding it twice still adds one,
// because the comparison yields a bool that is added as 0 or 1.
int countLines(const LogCapture& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(part) != std::string::npos;
    return n;
}

// The fixture is a base class, so its constructor has filled the loader, the UI builder and the
// services before the viewer member below is initialised from them.
class MapViewerTest : public ::testing::Test, public MapViewerFixture {
protected:
    // Adds the player's record for an item, with the animation label that the viewer reads at the
    // next init. The map and the item must exist in the collection, since both lookups are
    // dereferenced straight away.
    std::shared_ptr<MapItemUserData> record(UserTempMapData& data, const MapPartPrototypeCollection& collection,
                                            const std::string& map, const std::string& ident, const std::string& label) {
        auto proto = collection.getMapProtoByIdent(map)->getMapItemByIdent(ident);
        auto r = std::make_shared<MapItemUserData>(ident, proto);
        r->m_animation(MapAccess::key(), label);
        data.items.push_back(r);
        return r;
    }
    // Writes one map item as JSON. The wizard point is derived from the item's own point, 40 to
    // the left and 50 further down: an item at (50, 50) gets (10, 100).
    static std::string item(const std::string& ident, const std::string& movie, int x, int y) {
        return R"({"ident":")" + ident + R"(","animation":")" + movie + R"(","map_point":{"x":)" + std::to_string(x) +
               R"(,"y":)" + std::to_string(y) + R"(},"wizard_point":{"x":)" + std::to_string(x - 40) + R"(,"y":)" +
               std::to_string(y + 50) + "}}";
    }
    std::shared_ptr<test::RecordingMapViewer> viewer = makeViewer();
};

TEST_F(MapViewerTest, LayersSegmentsAndItemsOfAMapPart) {
    addSegments(7, 100);
    // Seven segments in three columns give two full rows and a third with one segment in it, the
    // uneven case that the size checks below depend on.
    auto collection = maps(part("m", 7, 3, 100, R"(,"mapItems":[)" + item("a", "big", 50, 50) + "," +
                                               item("b", "big", 120, 60) + "," + item("c", "small", 200, 150) + "]"));
    init(*viewer, collection, mapData("m"));
    // The root container goes under every component; the gate layer is the viewer's top child.
    EXPECT_EQ(stage->getChildAt(0), viewer->rootContainer().get());
    EXPECT_EQ(viewer->getChildAt(viewer->numChildren() - 1), viewer->gateContainer().get());
    ASSERT_EQ(viewer->rootContainer()->numChildren(), 8);
    const char* names[] = {"_subBackgroundContainer", "_backgroundContainer", "_FXContainerBelowItems", "_itemsContainer",
                           "_particlesContainer", "_FXContainer0", "_FXContainer", "_FXContainer2"};
    // The order is the drawing order from back to front, and the same indexes are used with
    // layer() and culledLayer() in the other tests.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(viewer->rootContainer()->getChildAt(i)->name(), names[i]);
    for (int i : {0, 1, 3, 4}) {
        auto* tree = dynamic_cast<QuadtreeSprite*>(viewer->culledLayer(i));
        ASSERT_NE(tree, nullptr) << i;
        // The culling area is the 300 x 200 map with a margin of 20 on its sides.
        EXPECT_EQ(tree->world(), Rectangle(-20, -20, 300 + 20, 200 + 20));
    }
    // 7 segments in 3 columns: all drawn, but the map is 2 rows high.
    EXPECT_EQ(viewer->mapWidth(), 300);
    // The height counts whole rows only: 7 / 3 gives 2, and 2 * 100 is 200.
    EXPECT_EQ(viewer->mapHeight(), 200);
    EXPECT_EQ(viewer->culledLayer(1)->numCulledChildren(), 7);
    // Segment 6 is in column 6 % 3 = 0 and row 6 / 3 = 2, so it sits at (0, 200), just below the
    // counted height.
    const DisplayObject* last = viewer->layer(1)->getChildByName("mapBg 6");
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->x(), 0);
    EXPECT_EQ(last->y(), 200);
    // The target is far below the map, so the scroll has to be clamped. Scroll values are the
    // negated map point, hence the minus sign in the check.
    viewer->scrollMapToPoint({150, 5000}, 0);
    EXPECT_LE(-viewer->scrollY(), 200);
    // Too narrow to cover the view at its default scale: zoomed until it does.
    EXPECT_DOUBLE_EQ(viewer->defaultRootContainerScale(), 650.0 / 200);
    // Filling the height needs 650 / 200 = 3.25, which makes the map only 300 * 3.25 = 975 wide.
    // The view is 1024 wide, so the width decides and the scale rises to about 3.41.
    EXPECT_DOUBLE_EQ(viewer->rootContainer()->scaleX(), 1024.0 / 300);
    // Items are added from the last to the first, so the first is drawn on top.
    ASSERT_EQ(viewer->mapItemViews().size(), 3u);
    // The views are stored in the order they were added, so index 0 is the last item of the JSON
    // and index 2 is "a", the first.
    EXPECT_EQ(viewer->mapItemViews().front()->ident(), "c");
    const DisplayObjectContainer* items = viewer->layer(3);
    EXPECT_EQ(items->getChildIndex(viewer->mapItemViews()[2].get()), items->numChildren() - 1);
    EXPECT_EQ(viewer->mapItemViews()[2]->x(), 50);
    EXPECT_EQ(viewer->toString(), "[MapTravelComponentViewer ident=m]");

    // A map lower than the view fills its height at zoom 1.
    init(*viewer, maps(part("low", 6, 6, 200)), mapData("low"));
    // The size comes from the part's JSON, not from the textures, which are still 100 wide here.
    // Six columns of 200 make 1200, and 1200 * 3.25 is well over 1024, so no extra zoom is needed.
    EXPECT_DOUBLE_EQ(viewer->defaultRootContainerScale(), 650.0 / 200);
    EXPECT_DOUBLE_EQ(viewer->mapScale(), 1);
    EXPECT_DOUBLE_EQ(viewer->rootContainer()->scaleX(), 650.0 / 200);
}

TEST_F(MapViewerTest, ShowCompleteComesOnePassAfterTheBuildAndMusicRestarts) {
    addSegments(4, 512);
    int completes = 0;
    viewer->addEventListener("showComplete", [&](const Event&) { ++completes; });
    tick(2);
    // Drops whatever the first frames after show() may have reported, so that only events caused
    // by init are counted.
    completes = 0;
    EXPECT_FALSE(viewer->isViewerComplete());
    init(*viewer, maps(part("m", 4, 2, 512)), mapData("m"));
    // The flag is already set when init returns, but the event waits for the next frame. Code that
    // listens for the event can therefore still subscribe right after init.
    EXPECT_TRUE(viewer->isViewerComplete());
    EXPECT_EQ(completes, 0);
    tick();
    EXPECT_EQ(completes, 1);
    // The stop has to come first, or it would silence the music and the ambient sound started by
    // the same build.
    EXPECT_EQ(viewer->sounds, (std::vector<std::string>{"stop", "flitterwing_menu_final", "ambient"}));
    viewer->clear();
    // Clearing empties the map but does not take back the completed state.
    EXPECT_TRUE(viewer->isViewerComplete());
}

TEST_F(MapViewerTest, BrokenMapPartsAreNotBuilt) {
    struct Case {
        const char* name;
        std::string part;
    };
    // Each part lacks something the build has to have: background data, segments, a size above
    // zero, or a column count to divide by.
    const Case cases[] = {
        {"no background", R"({"ident":"m","backgroundData":null})"},
        {"no segments", part("m", 0, 3, 100)},
        {"size 0", part("m", 4, 2, 0)},
        {"no segments per row", part("m", 4, 0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round, so the count of one refers to this case alone.
        LogCapture log;
        init(*viewer, maps(c.part), mapData("m"));
        EXPECT_EQ(viewer->currentMapProto(), nullptr);
        EXPECT_EQ(countLines(log, "not built"), 1);
        EXPECT_EQ(viewer->culledLayer(1)->numCulledChildren(), 0);
        // With no map built, scrolling, zooming and running frames must still be harmless. There
        // is no value to compare here; getting through the calls is the check.
        viewer->scrollMapToPoint({10, 10}, 0);
        viewer->setMapScale(0.7);
        tick(2);
    }
}

TEST_F(MapViewerTest, GatesOnlyForUnlockedMapsAndMadeAgainAtEveryBuild) {
    addSegments(4, 512);
    auto collection = maps(part("a", 4, 2, 512, R"(,"mapGates":[{"ident":"g_ab","targetIdent":"g_ba","position":{"x":300,"y":200}}])") +
                           "," + part("b", 4, 2, 512, R"(,"mapGates":[{"ident":"g_ba","targetIdent":"g_ab"}])"));
    auto data = mapData("a");
    init(*viewer, collection, data);
    ASSERT_EQ(viewer->gateViews().size(), 1u);
    // A gate to a locked map keeps its place in the list as a null entry, so users of gateViews()
    // must test each entry before using it.
    EXPECT_EQ(viewer->gateViews()[0], nullptr);
    EXPECT_EQ(viewer->gateContainer()->numChildren(), 0);

    // Unlocking changes only the data. The gate appears with the next init, which is why the map
    // is built again.
    data->unlockMap(MapAccess::key(), "b");
    init(*viewer, collection, data);
    ASSERT_NE(viewer->gateViews()[0], nullptr);
    const auto first = viewer->gateViews()[0];
    EXPECT_EQ(first->x(), 300);
    EXPECT_EQ(first->parent(), viewer->gateContainer().get());
    std::vector<std::string> gates;
    viewer->addEventListener(MapTravelComponentViewer::EVENT_GATE_TRIGGERED,
                             [&](const Event& e) { gates.push_back(e.data()["ident"].asString()); });
    // Stands in for a tap: the gate view reports the trigger, and the viewer passes it on under
    // its own event with the gate's ident as data.
    first->dispatchEventWith(MapGateView::TRIGGERED);
    EXPECT_EQ(gates, std::vector<std::string>{"g_ab"});
    EXPECT_EQ(viewer->lastTriggeredGate()->m_ident(), "g_ab");
    init(*viewer, collection, data);
    EXPECT_NE(viewer->gateViews()[0], first);
    EXPECT_EQ(viewer->gateContainer()->numChildren(), 1);
}

TEST_F(MapViewerTest, SwarmsOverChangedItemsBigEnoughOutsideZoomMode) {
    addSegments(4, 512);
    auto collection = maps(part("m", 4, 2, 512, R"(,"mapItems":[)" + item("old", "big", 100, 100) + "," +
                                                 item("done", "big", 300, 100) + "," + item("tiny", "small", 500, 100) + "]") +
                           "," + part("z", 1, 1, 512, R"(,"zoomMode":true,"mapItems":[)" + item("done", "big", 100, 100) + "]"));
    auto data = mapData("m");
    // One record for each outcome: "old" is still at Idle_0, "done" is repaired and big enough,
    // and "tiny" is repaired but too small for a swarm.
    record(*data, *collection, "m", "old", "Idle_0");
    record(*data, *collection, "m", "done", "Idle_1");
    record(*data, *collection, "m", "tiny", "Idle_1");
    init(*viewer, collection, data);
    ASSERT_EQ(viewer->swarms().size(), 1u);
    ASSERT_TRUE(viewer->swarms().contains("done"));
    // Into the particles layer one second later.
    tick(59);
    EXPECT_EQ(viewer->culledLayer(4)->numCulledChildren(), 0);
    // 59 frames are just short of a second and 61 just over it. The checks on both sides leave the
    // exact frame open to rounding in the summed time steps.
    tick(2);
    EXPECT_EQ(viewer->culledLayer(4)->numCulledChildren(), 1);
    EXPECT_EQ(viewer->swarms().at("done")->capacity(), 5u);

    // The neglected item gets one when its repair ends; a second repair adds none.
    auto proto = collection->getMapProtoByIdent("m")->getMapItemByIdent("old");
    viewer->showRepairAnimation(proto, "", "Idle_1");
    // Long enough for the repair to end, as the swarm is only added then. 91 frames are a little
    // over one and a half seconds.
    tick(91);
    EXPECT_EQ(viewer->swarms().size(), 2u);
    viewer->showRepairAnimation(proto, "", "Idle_1");
    tick(91);
    EXPECT_EQ(viewer->swarms().size(), 2u);

    // A zoom-mode map gets no swarm, and its layers do not cull.
    auto zoom = mapData("z");
    record(*zoom, *collection, "z", "done", "Idle_1");
    // A zoom-mode map takes its background from a single texture named by the background ident
    // alone, without the "-d-" number that segments have.
    loader().core().addTexture("bg", Texture::withSize(512, 512));
    viewer->clear();
    viewer->show();
    init(*viewer, collection, zoom);
    EXPECT_TRUE(viewer->swarms().empty());
    EXPECT_NE(dynamic_cast<NonCullingSprite*>(viewer->culledLayer(3)), nullptr);
    EXPECT_NE(viewer->layer(1)->getChildByName("bgImage"), nullptr);
}

TEST_F(MapViewerTest, CharactersSortByLowerEdgeAndOddLayersAreNotShown) {
    addSegments(4, 512);
    // The library of the fixture holds only the clips "fairy" and "Dog", so these four differ in
    // name and route but share one clip.
    auto data = mapData("m");
    addCharacter(*data, R"({"name":"Dog","clip":"Dog","animation":"Run","routePoints":[{"x":100,"y":300}]})");
    addCharacter(*data, R"({"name":"Cat","clip":"Dog","animation":"Run","routePoints":[{"x":140,"y":100}]})");
    addCharacter(*data, R"({"name":"Owl","clip":"Dog","animation":"Run","routePoints":[{"x":10,"y":10,"layer":5}]})");
    addCharacter(*data, R"({"name":"Mole","clip":"Dog","animation":"Run","routePoints":[{"x":10,"y":10,"layer":-1}]})");
    init(*viewer, maps(part("m", 4, 2, 512)), data);
    ASSERT_EQ(viewer->characterViews().size(), 4u);
    const auto& views = viewer->characterViews();
    const DisplayObjectContainer* layer1 = viewer->layer(6);
    // Only Dog and Cat, which name no layer, land here at index 6. Owl and Mole ask for layers 5
    // and -1.
    ASSERT_EQ(layer1->numChildren(), 2);
    // The one whose lower edge is higher on the map is drawn in front.
    EXPECT_EQ(layer1->getChildAt(1), views[1].get());
    // A layer number outside the known ones still produces a view, but it has no parent. The list
    // therefore holds four views although three are on the stage.
    EXPECT_EQ(views[2]->parent(), nullptr);
    // Layer -1 goes to index 2, the effects container under the items.
    EXPECT_EQ(views[3]->parent(), viewer->layer(2));
    EXPECT_EQ(viewer->fairy, nullptr);
    viewer->clearCharacters();
    EXPECT_TRUE(viewer->characterViews().empty());
    EXPECT_EQ(layer1->numChildren(), 0);
}

TEST_F(MapViewerTest, ChangeCharacterCountsFramesAndRefusesUnknownActions) {
    addSegments(4, 512);
    init(*viewer, maps(part("m", 4, 2, 512)), mapData("m"));
    auto step = [](const std::string& character) {
        auto s = std::make_shared<ScenarioStepPrototype>();
        // The character argument is itself a JSON object; the brace added here closes the step
        // around it.
        s->readExternal(Value::parseJson(R"({"type":"character_action","character":)" + character + "}"));
        return s;
    };
    // A new guide: its label's count ("Show", 10 movie frames).
    EXPECT_EQ(viewer->changeCharacter(*step(R"({"name":"fairy","clip":"fairy","animation":"Show"})")), 18);
    ASSERT_NE(viewer->fairy, nullptr);
    EXPECT_EQ(viewer->fairy->name(), "fairy");
    // Another character shown, then hidden at once.
    EXPECT_EQ(viewer->changeCharacter(*step(R"({"name":"Dog","clip":"Dog","animation":"Run"})")), 6);
    // Hiding a character other than the guide takes no frames: the call returns 0 and the view is
    // gone at once. The results 18, 6 and 10 in this test fit twice the label's length less one:
    // 10, 4 and 6 movie frames.
    EXPECT_EQ(viewer->changeCharacter(*step(R"({"name":"Dog","actionType":"Hide","animation":"Run"})")), 0);
    EXPECT_EQ(viewer->characterViews().size(), 1u);
    {
        LogCapture log;
        EXPECT_EQ(viewer->changeCharacter(*step(R"({"name":"Dog","actionType":"Dance"})")), 0);
        // The part must match the logged text letter for letter.
        EXPECT_EQ(countLines(log, "Unkonwn character action"), 1);
    }
    // The guide hides after its label has run.
    EXPECT_EQ(viewer->changeCharacter(*step(R"({"name":"fairy","actionType":"Hide","animation":"fairy_out"})")), 10);
    // The hide was announced as 10 frames, so the guide must still be there after 9 and be gone
    // after 11.
    tick(9);
    EXPECT_NE(viewer->fairy, nullptr);
    tick(2);
    EXPECT_EQ(viewer->fairy, nullptr);
    EXPECT_TRUE(viewer->characterViews().empty());
}

TEST_F(MapViewerTest, TheBadgeCountsOpenQuestsAndShowsNothingWithoutThem) {
    addSegments(4, 512);
    init(*viewer, maps(part("m", 4, 2, 512)), mapData("m"));
    auto badge = viewer->organizerButton()->getChildByName("_notification");
    ASSERT_NE(badge, nullptr);
    // The viewer was given this same user object at init, so reading new JSON into it is enough
    // and the map need not be built again. A completed quest does not count as open.
    user->readExternal(Value::parseJson(R"({"questsCollectionData":{"userQuests":[{"ident":"q1","state":"completed"}]}})"));
    viewer->setNotificationVisible(true);
    EXPECT_FALSE(badge->visible());
    user->readExternal(Value::parseJson(R"({"questsCollectionData":{"userQuests":[{"ident":"q2","state":"new"}]}})"));
    viewer->setNotificationVisible(true);
    EXPECT_TRUE(badge->visible());
    // The badge follows the button: with the button hidden it stays off, even though q2 is still
    // open and visibility was asked for.
    viewer->organizerButton()->setVisible(false);
    viewer->setNotificationVisible(true);
    EXPECT_FALSE(badge->visible());

    std::vector<std::string> clicks;
    viewer->addEventListener("mapButtonClick", [&](const Event& e) { clicks.push_back(e.type()); });
    viewer->organizerButton()->dispatchEventWith("triggered");
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_NO_THROW(viewer->updateOrganizerButton());
    auto fresh = makeViewer();
    // A viewer that has had no init has no user data to count quests from, so the plain call
    // throws. Passing true lets the caller accept that state.
    EXPECT_THROW(fresh->updateOrganizerButton(), std::runtime_error);
    EXPECT_NO_THROW(fresh->updateOrganizerButton(true));
}

TEST_F(MapViewerTest, TheScrollSurvivesClearAndClampsToTheNextMap) {
    addSegments(36, 256);
    init(*viewer, maps(part("big", 36, 6, 256)), mapData("big"));
    // The map is 6 * 256 = 1536 on each side, so this point lies within the limits and is taken as
    // it is.
    viewer->scrollMapToPoint({900, 1000}, 0);
    viewer->hide();
    EXPECT_EQ(viewer->rootContainer()->numChildren(), 0);
    EXPECT_EQ(viewer->touchZone(), nullptr);
    // Hiding removes the containers' content and the touch zone, yet the scroll position stays for
    // the next map.
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -900);
    viewer->show();
    init(*viewer, maps(part("small", 4, 2, 512)), mapData("small"));
    EXPECT_NE(viewer->touchZone(), nullptr);
    // As wide as the view: no inset across; one pixel inside down.
    EXPECT_DOUBLE_EQ(viewer->scrollX(), -512);
    // Half the view is 325, and one more pixel is kept clear of the edge, so the lowest centre on
    // a 1024 high map is 1024 - 326 = 698. The kept value of 1000 is pulled back to that.
    EXPECT_DOUBLE_EQ(viewer->scrollY(), -(1024 - 326));
}

} // namespace
} // namespace wsp
