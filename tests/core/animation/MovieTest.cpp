/*
 * Checks how a movie turns keyframes into displayed children: sequences and labels, frame
 * stepping, tweening, layers, bounds, nesting and tint. Each test builds a library from inline
 * JSON, creates a movie from it and drives it directly, without a scheduler or player. Calling
 * goTo draws a chosen frame, while advanceTime moves one frame on for each call, whatever time is
 * passed. Many expectations rely on children being stored layer by layer, with one display for
 * each run of keyframes that share a symbol.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"
#include "core/animation/Movie.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"

namespace wsp {
namespace {

using test::AnimationFixture;
using test::kHero;
using test::libraryJson;


// A sequence lasts from its label to the next one or to the end marker: idle is 5 - 0 = 5 frames,
// jump is 9 - 5 = 4, and the marker on frame 9 has the remaining 1. The marker is in both maps but
// left out of the list of keyframe names when real labels exist. An unknown name has length 0.
TEST(Movie, SequencesOfTheTenFrameMovie) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(kHero))->createMovie("hero");
    EXPECT_EQ(movie->numFrames(), 10);
    EXPECT_EQ(movie->frame(), 0);
    EXPECT_EQ(movie->frameByAnimation(),
              (std::map<std::string, std::int32_t>{{"idle", 0}, {"jump", 5}, {MovieMold::LAST_FRAME, 9}}));
    EXPECT_EQ(movie->durationsByAnimation(),
              (std::map<std::string, std::int32_t>{{"idle", 5}, {"jump", 4}, {MovieMold::LAST_FRAME, 1}}));
    EXPECT_EQ(movie->keyFramesList(), std::vector<std::string>({"idle", "jump"}));
    EXPECT_EQ(movie->getSequenceLength("jump"), 4);
    EXPECT_EQ(movie->getSequenceLength("nothing"), 0);
}

// The end marker is listed only when there is nothing else to list, so the list is not empty even
// for a movie without labels.
TEST(Movie, WithoutLabelsOnlyTheEndMarkerIsASequence) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[{"name":"a","keyframes":[{"index":0,"duration":4,"ref":"dot"}]}]})"))
                     ->createMovie("m");
    EXPECT_EQ(movie->keyFramesList(), std::vector<std::string>({MovieMold::LAST_FRAME}));
    EXPECT_TRUE(movie->hasLabel(MovieMold::LAST_FRAME));
    EXPECT_FALSE(movie->hasLabel(""));
}

// The ninth advance reports frame 0 while the display still has the x of the last frame, so the
// frame number and the picture differ for one step. The wrap emits the end marker but not "idle",
// although that label sits on frame 0.
TEST(Movie, RunsByItselfWithoutShowingFrameZeroAgain) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(kHero))->createMovie("hero");
    std::vector<std::string> labels;
    movie->labelPassed.connect([&](const std::string& l) { labels.push_back(l); });
    std::vector<int> frames;
    double xOnWrap = -1;
    for (int i = 0; i < 11; ++i) {
        movie->advanceTime(1.0 / 30);
        frames.push_back(movie->frame());
        if (i == 8) xOnWrap = movie->getChildAt(0)->x();
    }
    // Reaching the last frame wraps to 0 without drawing it; the next advance shows 1.
    EXPECT_EQ(frames, std::vector<int>({1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2}));
    EXPECT_EQ(labels, std::vector<std::string>({"jump", MovieMold::LAST_FRAME}));
    EXPECT_EQ(xOnWrap, 100); // the last frame stays on screen ...
    // A time of 0 still moves one frame, from 2 to 3; only the stop keeps the next call from doing
    // the same.
    movie->advanceTime(0);
    movie->stop();
    movie->advanceTime(0);
    EXPECT_EQ(movie->frame(), 3); // ... and a stopped movie stays
}

// Both labels sit on frame 2. The one from the earlier layer names the sequence, so hasLabel knows
// only "first", yet going there emits both in layer order.
TEST(Movie, TwoLabelsOnOneFrameStartOneSequenceAndBothAreEmitted) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[
        {"name":"a","keyframes":[{"index":0,"duration":2,"ref":"dot"},{"index":2,"duration":2,"ref":"dot","label":"first"}]},
        {"name":"b","keyframes":[{"index":0,"duration":2},{"index":2,"duration":2,"label":"second"}]}]})"))->createMovie("m");
    EXPECT_TRUE(movie->hasLabel("first"));
    EXPECT_FALSE(movie->hasLabel("second"));
    std::vector<std::string> labels;
    movie->labelPassed.connect([&](const std::string& l) { labels.push_back(l); });
    movie->goTo("first");
    EXPECT_EQ(labels, std::vector<std::string>({"first", "second"}));
}

// Each call starts from frame 3 and must leave it alone. Frame 10 is just past the valid range 0
// to 9. The internal call is stricter than goTo: it ignores -1 but throws on -2, whereas goTo
// quietly ignores even -4.
TEST(Movie, GoToIgnoresWhatStartsNoSequenceAndFramesOutside) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(kHero))->createMovie("hero");
    movie->goTo(3);
    for (const auto& go : std::vector<std::function<void()>>{[&] { movie->goTo("missing"); }, [&] { movie->goTo(10); },
                                                             [&] { movie->goTo(-4); }, [&] { movie->goToInternal(-1, false); }}) {
        go();
        EXPECT_EQ(movie->frame(), 3);
    }
    movie->goTo(MovieMold::LAST_FRAME);
    EXPECT_EQ(movie->frame(), 9);
    EXPECT_THROW(movie->goToInternal(-2, false), std::runtime_error);
    // EXPECT_THROW doesn't give access to the message, so the call is repeated to read it. A
    // missing exception would already have failed the check above.
    try {
        movie->goToInternal(-2, false);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid frame [frame=-2, validRange=0-9]");
    }
}

// The listener answers "seven" with a jump to frame 3 while frame 7 is still being processed. The
// later request wins: the display ends at x 30, not 70. Neither the remaining label "seven_b" nor
// the new frame's "three" is emitted.
TEST(Movie, AFrameAskedForByAListenerIsDrawnInsteadAndItsLabelsAreNotEmitted) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[
        {"name":"a","keyframes":[{"index":0,"duration":3,"ref":"dot"},{"index":3,"duration":4,"ref":"dot","label":"three","loc":[30,0]},
                                 {"index":7,"duration":3,"ref":"dot","label":"seven","loc":[70,0]}]},
        {"name":"b","keyframes":[{"index":0,"duration":7},{"index":7,"duration":3,"label":"seven_b"}]}]})"))->createMovie("m");
    std::vector<std::string> labels;
    movie->labelPassed.connect([&](const std::string& l) {
        labels.push_back(l);
        if (l == "seven") movie->goTo(3);
    });
    movie->goTo(7);
    EXPECT_EQ(labels, std::vector<std::string>({"seven"}));
    EXPECT_EQ(movie->frame(), 3);
    EXPECT_EQ(movie->getChildAt(0)->x(), 30);
}

// The exception thrown inside the listener travels out through goTo, and the refused removal
// leaves the child in place.
TEST(Movie, ListenersMayNotRecurseOrRemoveChildren) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(kHero))->createMovie("hero");
    movie->labelPassed.connect([&](const std::string&) { movie->removeChildAt(0); });
    try {
        movie->goTo("jump");
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Can't remove a layer while the Movie is being updated.");
    }
    EXPECT_EQ(movie->numChildren(), 1);
    // The listener has to go first, or a label emitted by the next goTo would make it throw again.
    movie->labelPassed.disconnectAll();
    movie->goTo("idle"); // the movie is usable again after the error
    EXPECT_EQ(movie->frame(), 0);
}

// With t = frame / 4, the expected x is 10t for ease 0, 10t² for ease 1 and 10(1 - (1 - t)²) for
// ease -1. At frame 1, t is 0.25, which gives 2.5, 0.625 and 4.375. Frame 4 is the second keyframe
// itself, so the curves all end at 10.
TEST(Movie, TweenedKeyframesEaseInAndOut) {
    struct Case {
        double ease;
        std::vector<double> xs;
    };
    const Case cases[] = {{0, {0, 2.5, 5, 7.5, 10}}, {1, {0, 0.625, 2.5, 5.625, 10}}, {-1, {0, 4.375, 7.5, 9.375, 10}}};
    for (const Case& c : cases) {
        AnimationFixture fixture;
        auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[{"name":"a","keyframes":[
            {"index":0,"duration":4,"ref":"dot","ease":)" + std::to_string(c.ease) + R"(},
            {"index":4,"duration":2,"ref":"dot","loc":[10,0]}]}]})"))->createMovie("m");
        std::vector<double> xs;
        for (int f = 0; f < 5; ++f) {
            movie->goTo(f);
            xs.push_back(movie->getChildAt(0)->x());
        }
        for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-9) << "ease " << c.ease << " frame " << i;
    }
}

// Frame 2 is halfway to the next keyframe, where a tween would give x 5 and pivot 3. The values of
// the first keyframe are held instead, including its hidden state.
TEST(Movie, UntweenedKeyframesHoldAndPivotVisibilityAreNotInterpolated) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[{"name":"a","keyframes":[
        {"index":0,"duration":4,"ref":"dot","tweened":false,"pivot":[1,1],"visible":false},
        {"index":4,"duration":1,"ref":"dot","loc":[10,0],"pivot":[5,5]}]}]})"))->createMovie("m");
    movie->goTo(2);
    const DisplayObject* d = movie->getChildAt(0);
    EXPECT_EQ(d->x(), 0);
    EXPECT_EQ(d->pivotX(), 1);
    EXPECT_FALSE(d->visible());
}

// Two neighbouring keyframes with the same symbol reuse one display, so "pic" needs three displays
// for four keyframes. Only the display current at the frame carries the layer's name, which is how
// a lookup by name finds the right one.
TEST(Movie, LayersShareADisplayPerRunOfOneSymbolAndNameOnlyTheCurrent) {
    AnimationFixture fixture;
    auto library = fixture.library(libraryJson(R"({"id":"m","layers":[
        {"name":"pic","keyframes":[{"index":0,"duration":2,"ref":"dot"},{"index":2,"duration":2,"ref":"dot"},
                                   {"index":4,"duration":2,"ref":"bar"},{"index":6,"duration":2}]},
        {"name":"text_placeholder","keyframes":[{"index":0,"duration":8}]}]})"));
    auto movie = library->createMovie("m");
    ASSERT_EQ(movie->layers().size(), 2u);
    EXPECT_EQ(movie->layers()[0]->numDisplays(), 3); // dot, bar, empty
    // The order is dot, bar and empty for "pic", then the single display of "text_placeholder" at
    // index 3.
    EXPECT_EQ(movie->numChildren(), 4);
    EXPECT_EQ(movie->getChildAt(0)->name(), "pic");
    movie->goTo(4);
    EXPECT_EQ(movie->getChildAt(0)->name(), "");
    EXPECT_FALSE(movie->getChildAt(0)->visible());
    EXPECT_EQ(movie->getChildAt(1)->name(), "pic");
    EXPECT_EQ(movie->getPlaceholder("pic"), movie->getChildAt(1));

    auto text = std::make_shared<Sprite>();
    movie->addChildToPlaceHolder("text_placeholder", text);
    EXPECT_EQ(text->parent(), movie->getChildAt(3));
    movie->addChildToPlaceHolder("nothing", std::make_shared<Sprite>()); // no such layer: nothing
    EXPECT_EQ(movie->getPlaceholder("nothing"), nullptr);
    EXPECT_FALSE(movie->getChildPositionByName("nothing").has_value());
    EXPECT_EQ(movie->getLayerNames(), std::vector<std::string>({"pic", "text_placeholder"}));
}

// A disabled layer is skipped when frames are drawn, so its display stays at x 0 although "jump"
// would move it. It follows again from the next frame drawn after enabling. An unknown layer gives
// null and counts as not enabled.
TEST(Movie, ADisabledLayerKeepsItsDisplayAsItWas) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(kHero))->createMovie("hero");
    DisplayObject* display = movie->setLayerEnabled("body", false);
    ASSERT_NE(display, nullptr);
    EXPECT_FALSE(movie->isLayerEnabled("body"));
    movie->goTo("jump");
    EXPECT_EQ(display->x(), 0);
    movie->setLayerEnabled("body", true);
    movie->goTo(6);
    EXPECT_EQ(display->x(), 100);
    EXPECT_EQ(movie->setLayerEnabled("missing", false), nullptr);
    EXPECT_FALSE(movie->isLayerEnabled("missing"));
}

// Fixed bounds replace the measured ones and are not transformed into the space asked for. With
// scale 2 and x 50, a transformed result would start at 50 and be 240 wide, but both spaces get 0
// and 120.
TEST(Movie, FixedBoundsAreReportedAsTheyAre) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(kHero))->createMovie("hero");
    auto stage = std::make_shared<Stage>();
    stage->addChild(movie);
    movie->setScale(2);
    movie->setX(50);
    const Rectangle drawn = movie->getBounds(stage.get());
    EXPECT_EQ(drawn.x, 50);
    EXPECT_EQ(drawn.width, 16); // the 8-wide dot at scale 2
    movie->setFixedBounds(Rectangle{0, 0, 120, 120});
    for (const DisplayObject* space : {static_cast<const DisplayObject*>(stage.get()), static_cast<const DisplayObject*>(movie.get())}) {
        const Rectangle r = movie->getBounds(space);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.width, 120);
        EXPECT_EQ(r.height, 120);
    }
}

// On the empty frame the bounds shrink to a zero-wide rectangle at the movie's own position, 30.
// The dot belongs to another frame and does not count until it is current, when x becomes 30 + 5 =
// 35.
TEST(Movie, BoundsLeaveEmptyKeyframesOut) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[{"name":"a","keyframes":[{"index":0,"duration":1},{"index":1,"duration":1,"ref":"dot","loc":[5,5]}]}]})"))
                     ->createMovie("m");
    movie->setX(30);
    auto stage = std::make_shared<Stage>();
    stage->addChild(movie);
    const Rectangle none = movie->getBounds(stage.get());
    EXPECT_EQ(none.x, 30);
    EXPECT_EQ(none.width, 0);
    movie->goTo(1);
    EXPECT_EQ(movie->getBounds(stage.get()).x, 35);
}

// With a single frame the outer movie has nowhere to go, but each advance is still passed on to
// the nested one. The same holds after playChildrenOnly, while stop halts both levels.
TEST(Movie, OneFrameMovieStaysWhileItsNestedMovieAdvances) {
    AnimationFixture fixture;
    auto library = fixture.library(libraryJson(std::string(kHero) + R"(,{"id":"holder","layers":[{"name":"inner","keyframes":[{"index":0,"duration":1,"ref":"hero"}]}]})"));
    auto movie = library->createMovie("holder");
    auto* inner = dynamic_cast<Movie*>(movie->getChildAt(0));
    ASSERT_NE(inner, nullptr);
    for (int i = 0; i < 3; ++i) movie->advanceTime(0);
    EXPECT_EQ(movie->frame(), 0);
    EXPECT_EQ(inner->frame(), 3);
    movie->playChildrenOnly();
    movie->advanceTime(0);
    EXPECT_EQ(inner->frame(), 4);
    movie->stop();
    movie->advanceTime(0);
    EXPECT_EQ(inner->frame(), 4); // stopped: nested movies too
}

// Becoming current resets a nested movie, so the 6 set beforehand is lost.
TEST(Movie, ANestedMovieThatBecomesCurrentStartsAtItsSecondFrame) {
    AnimationFixture fixture;
    auto library = fixture.library(libraryJson(std::string(kHero) + R"(,{"id":"outer","layers":[{"name":"l","keyframes":[
        {"index":0,"duration":2,"ref":"dot"},{"index":2,"duration":4,"ref":"hero"}]}]})"));
    auto movie = library->createMovie("outer");
    auto* inner = dynamic_cast<Movie*>(movie->getChildAt(1));
    ASSERT_NE(inner, nullptr);
    inner->goTo(6);
    movie->advanceTime(0); // frame 1: the nested movie is not current, so it does not advance
    EXPECT_EQ(inner->frame(), 6);
    movie->advanceTime(0); // frame 2: it becomes current at 0, then advances to 1
    EXPECT_EQ(inner->frame(), 1);
    // The nested movie gets the same frame number, 5, not the 3 frames that have passed since its
    // keyframe at index 2.
    movie->recursiveGoTo(5);
    EXPECT_EQ(inner->frame(), 5);
}

// The tint is applied to the current display at once and to the others only when they become
// current, so "bar" keeps its white until frame 1 is drawn.
TEST(Movie, TintReachesImagesNowAndLater) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[{"name":"a","keyframes":[{"index":0,"duration":1,"ref":"dot"},{"index":1,"duration":1,"ref":"bar"}]}]})"))
                     ->createMovie("m");
    movie->setColor(0xFF0000);
    EXPECT_EQ(static_cast<Image*>(movie->getChildAt(0))->color(), 0xFF0000u);
    EXPECT_EQ(static_cast<Image*>(movie->getChildAt(1))->color(), 0xFFFFFFu); // not current yet
    movie->goTo(1);
    EXPECT_EQ(static_cast<Image*>(movie->getChildAt(1))->color(), 0xFF0000u);
}

// A layer must keep one display for each run of symbols, so removing one of several puts an empty
// container in its slot and the child count stays 3. Removing the only display of a layer removes
// the layer as well.
TEST(Movie, RemovingAChildKeepsLayersInStep) {
    AnimationFixture fixture;
    auto movie = fixture.library(libraryJson(R"({"id":"m","layers":[
        {"name":"single","keyframes":[{"index":0,"duration":2,"ref":"dot"}]},
        {"name":"multi","keyframes":[{"index":0,"duration":1,"ref":"dot"},{"index":1,"duration":1,"ref":"bar"}]}]})"))->createMovie("m");
    ASSERT_EQ(movie->numChildren(), 3);
    movie->removeChildAt(1); // the current display of "multi"
    EXPECT_EQ(movie->layers().size(), 2u);
    EXPECT_EQ(movie->numChildren(), 3);
    EXPECT_EQ(movie->getChildAt(1)->name(), "multi"); // an empty container took its place
    movie->removeChildAt(0); // "single" has one display: the layer goes
    EXPECT_EQ(movie->getLayerNames(), std::vector<std::string>({"multi"}));
    // Both frames are drawn once more, so the layer has to cope with the replaced display and its
    // shifted child indexes.
    movie->goTo(1);
    movie->goTo(0);
    EXPECT_EQ(movie->removeChildAt(9), nullptr);
}

} // namespace
} // namespace wsp
