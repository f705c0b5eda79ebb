/*
 * Drives the map's item, gate and character views tick by tick and checks what they show. Small
 * JSON movies become clip libraries, a record or state read from JSON goes into a view, and the
 * test then ticks the fixture and reads labels, positions and events. The helpers put a view on
 * the stage before initialising it. Clip lengths are counted in display ticks: a label of n movie
 * frames lasts 2n - 2 of them, so 4 movie frames take 6 ticks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/animation/AnimationFixture.h"
#include "core/animation/QuavlePlayer.h"
#include "core/ModelAccessLevel.h"
#include "core/support/LogCapture.h"
#include "map/MapCharacterStatePrototype.h"
#include "map/MapGatePrototype.h"
#include "map/MapItemPrototype.h"
#include "map/MapItemUserData.h"
#include "map/travel/MapCharacterView.h"
#include "map/travel/MapGateView.h"
#include "map/travel/MapItemControl.h"
#include "platform/core/Value.h"
#include "platform/display/Stage.h"
#include "platform/input/TouchEvent.h"

namespace wsp {
namespace {


using test::AnimationFixture;
using test::libraryJson;
using test::LogCapture;

// A comparison result is added as 0 or 1, so this counts log lines, not matches: a line holding
// the text twice still adds one.
int countLines(const LogCapture& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log.lines()) n += line.find(part) != std::string::npos;
    return n;
}

struct Access : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// An item movie: "Idle_0" 4 frames, "Idle_1" 3, "Cast" 5, "Idle_1_v2" 4.
const char* kHouse = R"({"id":"house","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":4,"ref":"bar","label":"Idle_0"},
    {"index":4,"duration":3,"ref":"dot","label":"Idle_1"},
    {"index":7,"duration":5,"ref":"dot","label":"Cast"},
    {"index":12,"duration":4,"ref":"dot","label":"Idle_1_v2"},
    {"index":16,"duration":1,"ref":"dot"}]}]})";
// The gate: "open" 3 frames, "close" 4.
const char* kGate = R"({"id":"gate","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":3,"ref":"dot","label":"open"},
    {"index":3,"duration":4,"ref":"dot","label":"close"},
    {"index":7,"duration":1,"ref":"dot"}]}]})";
// A walker: "Run" 4 frames, "Idle" 3, "Idle_look" 6, "Cast" 2.
const char* kDog = R"({"id":"Dog","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":4,"ref":"dot","label":"Run"},
    {"index":4,"duration":3,"ref":"dot","label":"Idle"},
    {"index":7,"duration":6,"ref":"dot","label":"Idle_look"},
    {"index":13,"duration":2,"ref":"dot","label":"Cast"},
    {"index":15,"duration":1,"ref":"dot"}]}]})";
// Another clip: "Walk" and "sit_IDLE".
const char* kCat = R"({"id":"Cat","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":4,"ref":"dot","label":"Walk"},
    {"index":4,"duration":3,"ref":"dot","label":"sit_IDLE"},
    {"index":7,"duration":1,"ref":"dot"}]}]})";
// No idle label at all.
const char* kBird = R"({"id":"Bird","layers":[{"name":"body","keyframes":[
    {"index":0,"duration":4,"ref":"dot","label":"Fly"},
    {"index":4,"duration":1,"ref":"dot"}]}]})";

class MapViewsTest : public ::testing::Test {
protected:
    // The ident is pasted into the JSON as it is, so it must not hold quotes or backslashes. A
    // null library gives an item that has nothing to play.
    std::shared_ptr<MapItemUserData> item(const std::string& ident, std::shared_ptr<LibraryAssetManager> lib) {
        auto proto = std::make_shared<MapItemPrototype>();
        proto->readExternal(Value::parseJson(R"({"ident": ")" + ident +
                                             R"(", "animation": "house", "map_point": {"x": 40, "y": 30}})"));
        proto->libraryAsset(Access::key(), lib);
        return std::make_shared<MapItemUserData>(ident, proto);
    }
    std::shared_ptr<MapItemControl> itemView(std::shared_ptr<MapItemUserData> record) {
        auto view = std::make_shared<MapItemControl>(fixture.scheduler);
        stage->addChild(view);
        view->init(std::move(record));
        return view;
    }
    std::shared_ptr<MapCharacterStatePrototype> state(const std::string& json) {
        auto model = std::make_shared<MapCharacterStatePrototype>();
        model->readExternal(Value::parseJson(json));
        return model;
    }
    // The random source is a constant, captured by value because the view calls it after this
    // function has returned. Views made here share idleLabels, so one can find labels that another
    // has stored.
    std::shared_ptr<MapCharacterView> character(double draw = 0.0) {
        auto view = std::make_shared<MapCharacterView>(fixture.scheduler, [draw] { return draw; }, idleLabels);
        stage->addChild(view);
        return view;
    }
    // Seconds at 60 frames a second.
    void seconds(double s) { fixture.tick(static_cast<int>(s * 60 + 0.5)); }

    // Declared before the libraries because their initialisers call into it. Members are destroyed
    // in reverse order, so it also outlives the libraries and the stage.
    AnimationFixture fixture;
    std::shared_ptr<LibraryAssetManager> itemsA = fixture.library(libraryJson(kHouse), "items_a");
    std::shared_ptr<LibraryAssetManager> itemsB = fixture.library(libraryJson(kHouse), "items_b");
    std::shared_ptr<LibraryAssetManager> chars =
        fixture.library(libraryJson(std::string(kGate) + "," + kDog + "," + kCat + "," + kBird), "chars");
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<MapCharacterView::IdleLabels> idleLabels = std::make_shared<MapCharacterView::IdleLabels>();
};

// The hit area starts at the map point: x 40 is inside, x 39 is not. The view reports one frame
// less than the clip. "Cast" has 5 movie frames, so the clip counts 2 * 5 - 2 = 8 and the view 7;
// an unknown label counts 0 and gives -1.
TEST_F(MapViewsTest, AnItemPlaysItsRecordAndCountsOneFrameLess) {
    auto view = itemView(item("item3", itemsA));
    EXPECT_EQ(view->getAnimationLabel(), "Idle_0");
    EXPECT_EQ(view->name(), "item3 : Idle_0");
    EXPECT_EQ(view->x(), 40);
    EXPECT_TRUE(view->hitPointTest(40, 30));
    EXPECT_FALSE(view->hitPointTest(39, 30));
    EXPECT_EQ(view->getSequenceFramesCount("Cast"), 2 * 5 - 2 - 1);
    EXPECT_EQ(view->getSequenceFramesCount("Missing"), -1);
    view->setAnimation("Cast");
    EXPECT_EQ(view->name(), "item3 : Cast");
    fixture.tick(60);
    EXPECT_TRUE(view->clip()->isPlaying()); // looped by default
}

// The exception belongs to the pair of item and label: item12 stops after "Idle_1" but loops
// "Cast", and item1 does the reverse. A loop is requested in all five cases, so a stopped clip
// means that the view overrode the request.
TEST_F(MapViewsTest, TheTwoItemsThatNeverLoopTheirOneOffLabels) {
    struct Case {
        const char* ident;
        const char* label;
        bool stillPlaying;
    };
    const Case cases[] = {{"item12", "Idle_1", false}, {"item1", "Cast", false}, {"item12", "Cast", true},
                          {"item1", "Idle_1", true}, {"item5", "Cast", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ident) + " " + c.label);
        auto view = itemView(item(c.ident, itemsA));
        view->setAnimation(c.label, true);
        fixture.tick(60);
        EXPECT_EQ(view->clip()->isPlaying(), c.stillPlaying);
        // The label already shown changes nothing, not even the loop.
        view->setAnimation(c.label, false);
        fixture.tick(60);
        EXPECT_EQ(view->clip()->isPlaying(), c.stillPlaying);
        // The next case uses the same stage and scheduler, so the view leaves both before it goes
        // out of scope.
        view->removeFromParent();
        view->dispose();
    }
}

TEST_F(MapViewsTest, RecreatingKeepsTheVariantAndTheMoviesFrame) {
    auto record = item("item5", itemsA);
    record->m_choice(Access::key(), std::string("Idle_1_v2"));
    auto view = itemView(record);
    EXPECT_EQ(view->getAnimationLabel(), "Idle_1_v2");
    const double width = view->hitRectangle().width;
    fixture.tick(3);
    const int frame = view->clip()->movie()->frame();
    // "Idle_1_v2" starts at movie frame 12. The clip must have moved past it, or a new player that
    // merely restarted the label would pass the frame comparison below.
    ASSERT_GT(frame, 12);
    // Holding the old player keeps it alive, so the new one cannot get the same address and the
    // old one's parent can still be read.
    auto old = view->clip();
    record->m_proto()->libraryAsset(Access::key(), itemsB);
    view->recreateAnimation();
    EXPECT_NE(view->clip(), old);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_EQ(view->getAnimationLabel(), "Idle_1_v2");
    EXPECT_EQ(view->clip()->movie()->frame(), frame);
    EXPECT_EQ(view->clip()->parent(), view.get());
    EXPECT_EQ(view->hitRectangle().width, width);
}

// Both init() and recreateAnimation() meet the missing library, yet one log line is expected.
// Without a clip the frame count is 0, unlike the -1 for an unknown label on a loaded clip. A
// label set later is remembered although nothing plays it.
TEST_F(MapViewsTest, AnItemWithoutALibraryIsAnEmptyViewLoggedOnce) {
    LogCapture log;
    auto view = itemView(item("item7", nullptr));
    view->recreateAnimation();
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->clip(), nullptr);
    EXPECT_EQ(view->getSequenceFramesCount("Idle_0"), 0);
    EXPECT_FALSE(view->hitPointTest(40, 30));
    EXPECT_EQ(view->hitRectangle().width, 0);
    EXPECT_EQ(countLines(log, "no library for item item7"), 1);
    view->setAnimation("Cast");
    EXPECT_EQ(view->getAnimationLabel(), "Cast");
}

Touch touchOn(DisplayObject* target, TouchPhase phase, double x) {
    Touch touch;
    touch.phase = phase;
    touch.target = target;
    touch.globalX = x;
    return touch;
}

// The trigger is tied to the end of the closing animation, not to lifting the finger. "close" has
// 4 movie frames and lasts 6 ticks, so nothing has fired after five and the sixth brings the
// event.
TEST_F(MapViewsTest, TheGateOpensClosesAndTriggersAfterClose) {
    auto gate = std::make_shared<MapGateView>(fixture.scheduler, nullptr, chars.get());
    stage->addChild(gate);
    int triggered = 0;
    gate->addEventListener(MapGateView::TRIGGERED, [&](const Event&) { ++triggered; });
    TouchEvent began({touchOn(gate->clip().get(), TouchPhase::Began, 5)});
    gate->clip()->dispatchEvent(began);
    EXPECT_EQ(gate->clip()->sequence(), std::optional<std::string>("open"));
    // Lifted far from the gate: the touch still ends on the player it began on.
    TouchEvent ended({touchOn(gate->clip().get(), TouchPhase::Ended, 900)});
    gate->clip()->dispatchEvent(ended);
    EXPECT_EQ(gate->clip()->sequence(), std::optional<std::string>("close"));
    const int closeFrames = gate->clip()->getSequenceLength("close");
    EXPECT_EQ(closeFrames, 6);
    fixture.tick(closeFrames - 1);
    EXPECT_EQ(triggered, 0);
    fixture.tick(1);
    EXPECT_EQ(triggered, 1);
    // A touch of something else is not the gate's.
    auto other = std::make_shared<Sprite>();
    // Sent through the gate's clip but with another target, so the gate has to look at the target.
    // The 20 ticks would be enough for a second close to finish.
    TouchEvent elsewhere({touchOn(other.get(), TouchPhase::Ended, 5)});
    gate->clip()->dispatchEvent(elsewhere);
    fixture.tick(20);
    EXPECT_EQ(triggered, 1);
}

// Follows one full round of a route. A point idles for its idleTime, then the view walks on at
// that point's walkSpeed, and a new layer is announced on arrival. From the last point the view
// jumps to the first, waits the last point's idlePauseTime and begins again.
TEST_F(MapViewsTest, AWalkerOfThreePoints) {
    auto view = character(0.0);
    std::vector<int> layers;
    view->addEventListener(MapCharacterView::EVENT_LAYER_CHANGE, [&](const Event&) { layers.push_back(view->displayintLayer); });
    view->init(state(R"({"name": "Dog", "clip": "Dog", "animation": "Run", "routePoints": [
        {"x": 0, "y": 0, "idleTime": 1, "walkSpeed": 2, "layer": 1},
        {"x": 120, "y": 0, "idleTime": 0.5, "walkSpeed": 1, "walkAnimation": "Run", "layer": 2},
        {"x": 120, "y": 60, "idlePauseTime": 2, "layer": 2}]})"),
               chars.get());
    EXPECT_EQ(view->state(), MapCharacterView::STATE_IDLE);
    EXPECT_EQ(view->x(), 0);
    seconds(1);
    EXPECT_EQ(view->state(), MapCharacterView::STATE_MOVING);
    EXPECT_EQ(view->animation()->sequence(), std::optional<std::string>("Run"));
    // 120 px at 2 px a frame: one second.
    seconds(0.5);
    EXPECT_NEAR(view->x(), 60, 2.5);
    seconds(0.5);
    EXPECT_EQ(view->x(), 120);
    EXPECT_EQ(view->currentPointIndex(), 1);
    EXPECT_EQ(layers, std::vector<int>({2}));
    EXPECT_EQ(view->state(), MapCharacterView::STATE_IDLE);
    // 60 px at 1 px a frame after half a second of idling: the animation faces up-right (x equal: -1).
    seconds(0.5 + 0.5);
    EXPECT_EQ(view->x(), 120);
    EXPECT_NEAR(view->y(), 30, 2.5);
    EXPECT_EQ(view->animation()->scaleX(), -1);
    seconds(0.5);
    // Jumped back to the first point at once, waiting the last point's pause.
    EXPECT_EQ(view->x(), 0);
    EXPECT_EQ(view->y(), 0);
    EXPECT_EQ(view->currentPointIndex(), 0);
    // The view already stands on the first point, but that point's layer is held back for the 2 s
    // pause: 1.9 s are 114 ticks without an event, and 6 more complete the 120.
    seconds(1.9);
    EXPECT_EQ(layers, std::vector<int>({2}));
    seconds(0.1);
    EXPECT_EQ(layers, std::vector<int>({2, 1}));
    EXPECT_EQ(view->state(), MapCharacterView::STATE_IDLE);
    seconds(1);
    EXPECT_EQ(view->state(), MapCharacterView::STATE_MOVING);
    EXPECT_EQ(view->animation()->scaleX(), 1);
    view->removeFromParent();
    view->dispose();
    fixture.tick(600); // nothing of the route outlives the view
}

TEST_F(MapViewsTest, OnePointIdlingPicksNewLabelsAfterARandomPause) {
    double draw = 0.0;
    auto view = std::make_shared<MapCharacterView>(fixture.scheduler, [&draw] { return draw; }, idleLabels);
    stage->addChild(view);
    view->init(state(R"({"name": "Dog", "clip": "Dog", "animation": "Run",
        "routePoints": [{"x": 10, "y": 20, "idleTime": 2, "idlePauseTime": 1}]})"),
               chars.get());
    // The labels keep the clip's order, and "Run" is left out although the state names it as its
    // animation.
    EXPECT_EQ(view->idleAnims(), std::vector<std::string>({"Idle", "Idle_look"}));
    EXPECT_EQ(view->animation()->sequence(), std::optional<std::string>("Idle"));
    // "Idle" lasts 3 / 30 s; the pause draw is 0. Then the draw 0.75 picks "Idle_look" and a 0.75 s pause.
    draw = 0.75;
    fixture.tick(8);
    EXPECT_EQ(view->animation()->sequence(), std::optional<std::string>("Idle_look"));
    // "Idle_look" lasts 0.2 s, then waits 0.75 s; it started on the sixth tick.
    draw = 0.0;
    // This stops at tick 60, inside the pause: "Idle_look" runs 10 ticks from the sixth, then 45
    // ticks of waiting last until about tick 61. The draw is 0 by now, but the pause was drawn
    // earlier and keeps its length.
    fixture.tick(52);
    EXPECT_EQ(view->animation()->sequence(), std::nullopt);
    fixture.tick(6);
    EXPECT_EQ(view->animation()->sequence(), std::optional<std::string>("Idle"));
    EXPECT_EQ(view->x(), 10);
    EXPECT_EQ(view->y(), 20);
}

// Labels are stored under the state's name, not its clip, so the second "Pet" plays Cat yet gets
// the list found in Dog. A new name has its clip searched. "sit_IDLE" shows that the search
// ignores case and that the word need not come first.
TEST_F(MapViewsTest, IdleLabelsAreSharedByName) {
    auto dog = character();
    dog->init(state(R"({"name": "Pet", "clip": "Dog", "animation": "Run", "routePoints": [{"idleTime": 1}]})"), chars.get());
    auto cat = character();
    cat->init(state(R"({"name": "Pet", "clip": "Cat", "animation": "Walk", "routePoints": [{"idleTime": 1}]})"), chars.get());
    EXPECT_EQ(cat->idleAnims(), std::vector<std::string>({"Idle", "Idle_look"}));
    auto other = character();
    other->init(state(R"({"name": "Cat", "clip": "Cat", "animation": "Walk", "routePoints": [{"idleTime": 1}]})"), chars.get());
    EXPECT_EQ(other->idleAnims(), std::vector<std::string>({"sit_IDLE"}));
}

// No tick is made here. A speed of 0 or less could not cover the distance, so the first walk is
// completed inside init() and the view already stands at x 500. The second point's idleTime of 3 s
// holds it there.
TEST_F(MapViewsTest, SpeedZeroOrBelowWalksAtOnce) {
    for (const char* speed : {"0", "-3"}) {
        SCOPED_TRACE(speed);
        auto view = character();
        view->init(state(std::string(R"({"name": "Dog", "clip": "Dog", "animation": "Run", "routePoints": [
            {"x": 0, "y": 0, "walkSpeed": )") + speed + R"(}, {"x": 500, "y": 0, "idleTime": 3}, {"x": 0, "y": 90}]})"),
                   chars.get());
        EXPECT_EQ(view->x(), 500);
        EXPECT_EQ(view->currentPointIndex(), 1);
        EXPECT_EQ(view->state(), MapCharacterView::STATE_IDLE);
        view->removeFromParent();
        view->dispose();
    }
}

// init() may be called again on a living view. With the same clip name the player object stays and
// the route restarts; another clip takes the old player off and brings a new one. Mirroring is set
// on the view, while the walking direction flips the player inside it.
TEST_F(MapViewsTest, AClipChangeReplacesThePlayerAndTheSameClipKeepsIt) {
    auto view = character();
    view->init(state(R"({"name": "Dog", "clip": "Dog", "animation": "Run", "routePoints": [{"x": 5}, {"x": 600}]})"), chars.get());
    auto first = view->animation();
    seconds(1);
    ASSERT_GT(view->x(), 5);
    view->init(state(R"({"name": "Dog", "clip": "Dog", "animation": "Idle", "mirrored": true,
        "routePoints": [{"x": 5}, {"x": 600}]})"), chars.get());
    EXPECT_EQ(view->animation(), first);
    EXPECT_EQ(view->x(), 5); // the route restarts
    EXPECT_EQ(view->scaleX(), -1);
    view->init(state(R"({"name": "Dog", "clip": "Cat", "animation": "Walk"})"), chars.get());
    EXPECT_NE(view->animation(), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(view->animation()->sequence(), std::optional<std::string>("Walk"));
    // 4 movie frames give 2 * 4 - 2 = 6. A character reports the clip's length unreduced, and 0
    // for an unknown label where an item gives -1.
    EXPECT_EQ(view->getSequenceFramesCount("Walk"), 6);
    EXPECT_EQ(view->getSequenceFramesCount("Nope"), 0);
}

// Bird offers no label to pick when its idle time begins. The 120 ticks cover that 1 s twice, and
// the log must stay free of complaints about a missing animation.
TEST_F(MapViewsTest, WithoutAnIdleLabelTheCharacterKeepsItsLabelAndDoesNotRearm) {
    LogCapture log;
    auto view = character();
    view->init(state(R"({"name": "Bird", "clip": "Bird", "animation": "Fly", "routePoints": [{"idleTime": 1}]})"), chars.get());
    fixture.tick(120);
    EXPECT_EQ(view->animation()->sequence(), std::optional<std::string>("Fly"));
    EXPECT_EQ(countLines(log, "no animation"), 0);
}

// A state that names no clip removes the player of the state before it. Its route still has an
// idle point, so the closing 60 ticks run through that second with no player to animate.
TEST_F(MapViewsTest, AStateWithoutAClipIsAnEmptyView) {
    auto view = character();
    view->init(state(R"({"name": "Dog", "clip": "Dog", "animation": "Run"})"), chars.get());
    view->init(state(R"({"name": "Dog", "routePoints": [{"idleTime": 1}]})"), chars.get());
    EXPECT_EQ(view->animation(), nullptr);
    EXPECT_EQ(view->numChildren(), 0);
    EXPECT_EQ(view->getSequenceFramesCount("Run"), 0);
    fixture.tick(60);
}

} // namespace
} // namespace wsp
