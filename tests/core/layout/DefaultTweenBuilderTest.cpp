/*
 * Checks how the tween builder turns the "tweenData" of laid out objects into scheduler tweens and
 * how it undoes them. A start looks up objects in the layout parameters, applies "from" and
 * "fromDelta" at once, and returns the number of tweens begun; the scheduler then moves the
 * properties as time advances. A stop, or a new start on the same object, first brings back the
 * laid out values, so repeated starts do not drift. The fixture's object tree, parameters and
 * completion counter are shared by the tests' helpers.
 */
#include "core/layout/DefaultTweenBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/support/LogCapture.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Sprite.h"

namespace wsp {
namespace {

using test::LogCapture;

constexpr double kFrame = 1.0 / 60.0;

// A layout root with two named children, the second holding a named grandchild.
class TweenBuilderTest : public ::testing::Test {
protected:
    TweenBuilderTest() {
        root->setName("root");
        panel->setName("panel");
        button->setName("button");
        label->setName("label");
        root->addChild(panel);
        root->addChild(button);
        button->addChild(label);
    }

    // Steps in whole frames, so 0.25 seconds is 15 of them. The small margin keeps a rounding
    // error in the summed time from adding one frame too many.
    void advance(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kFrame) scheduler.advanceTime(kFrame);
    }

    // A null name list means all objects with parameters. Each finished tween is meant to raise
    // completions by one.
    std::int32_t startAll() { return builder.start(*root, params, nullptr, [this] { ++completions; }); }

    Scheduler scheduler;
    DefaultTweenBuilder builder{scheduler};
    std::shared_ptr<Sprite> root = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> panel = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> label = std::make_shared<Sprite>();
    // Keyed by raw object pointers, so an entry must not be used once its object is gone.
    LayoutParams params;
    int completions = 0;
};

TEST_F(TweenBuilderTest, FromSetsAtOnceTweensBackAndStopRestores)
{
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 0.5, "from": {"alpha": 0}}})");
    EXPECT_EQ(startAll(), 1);
    EXPECT_EQ(panel->alpha(), 0);
    advance(0.25);
    // The bounds are wide on purpose: halfway through, the value must have moved, but the test
    // does not fix the shape of the transition.
    EXPECT_GT(panel->alpha(), 0.2);
    EXPECT_LT(panel->alpha(), 0.8);

    builder.stop(*root, &params);
    EXPECT_EQ(panel->alpha(), 1);
    advance(0.5);
    EXPECT_EQ(panel->alpha(), 1) << "the stopped tween does not go on";
    EXPECT_EQ(completions, 0);
}

// The target is 100 - 20 = 80. The second start puts y back to 100 before it adds the delta;
// adding it to the halfway value would end below 80. Only one completion is counted, since the
// interrupted tween never reports.
TEST_F(TweenBuilderTest, DeltaTweensFromTheLaidOutValueOnEveryStart)
{
    panel->setY(100);
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 0.3, "delta": {"y": -20}}})");
    startAll();
    advance(0.15);
    EXPECT_LT(panel->y(), 100);
    startAll(); // starts over from 100, not from halfway
    EXPECT_EQ(panel->y(), 100);
    advance(0.4);
    EXPECT_DOUBLE_EQ(panel->y(), 80);
    EXPECT_EQ(completions, 1);
}

// The jump sets x to 0 + 50, and the delta is taken from there, giving 60. Stopping after the
// tween has finished still returns x to the laid out 0, not to 50.
TEST_F(TweenBuilderTest, FromDeltaJumpsAndDeltaAddsToTheJumpedValue)
{
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 0.2, "fromDelta": {"x": 50}, "delta": {"x": 10}}})");
    startAll();
    EXPECT_EQ(panel->x(), 50);
    advance(0.3);
    EXPECT_DOUBLE_EQ(panel->x(), 60);
    builder.stop(*root);
    EXPECT_EQ(panel->x(), 0);
}

// With "from" alone the tween would end at the laid out alpha, here 0.8. A value under
// "properties" replaces that target, but stop still goes back to 0.8.
TEST_F(TweenBuilderTest, PropertiesGiveTheTargetOverFrom)
{
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 0.2, "from": {"alpha": 0}, "properties": {"alpha": 0.5}}})");
    panel->setAlpha(0.8);
    startAll();
    advance(0.3);
    EXPECT_DOUBLE_EQ(panel->alpha(), 0.5);
    builder.stop(*root, &params);
    EXPECT_DOUBLE_EQ(panel->alpha(), 0.8);
}

// An entry without a time is skipped with one warning while its neighbours in the array still
// start. The returned count must equal the completions, because a caller waiting for all tweens
// would otherwise wait forever or stop too early.
TEST_F(TweenBuilderTest, CountEqualsTheCompletionsAndEntriesWithoutTimeAreLogged)
{
    struct Case {
        const char* tweenData;
        std::int32_t count;
        std::size_t warnings;
    };
    const std::vector<Case> cases = {
        {R"([{"time": 0.1, "delta": {"x": 5}}, {"time": 0.2, "delta": {"y": 5}}])", 2, 0},
        {R"([{"time": 0.1, "delta": {"x": 5}}, {"delta": {"y": 5}}])", 1, 1},
        {R"({"delta": {"y": 5}})", 0, 1},
        {R"(7)", 0, 1},
    };
    for (const Case& c : cases) {
        // A capture per case keeps the warnings of one case out of the next.
        LogCapture logs;
        completions = 0;
        params.clear();
        params[panel.get()] = Value::object({{"tweenData", Value::parseJson(c.tweenData)}});
        EXPECT_EQ(startAll(), c.count) << c.tweenData;
        advance(0.5);
        EXPECT_EQ(completions, c.count) << c.tweenData;
        EXPECT_EQ(logs.lines(), std::vector<std::string>(c.warnings, "[DefaultTweenBuilder] Missing tween param: time"));
        builder.stop(*root);
    }
}

TEST_F(TweenBuilderTest, LayoutWithoutTweenDataStartsNothing)
{
    params[panel.get()] = Value::object({{"name", "panel"}});
    params[button.get()] = Value::object();
    EXPECT_EQ(startAll(), 0);
}

TEST_F(TweenBuilderTest, NamesPickObjectsByPathAndLeaveTheOthersRunning)
{
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 1, "from": {"alpha": 0}}})");
    params[label.get()] = Value::parseJson(R"({"tweenData": {"time": 1, "from": {"alpha": 0}}})");
    // Names are paths from the root with dots between the levels. The last two lead nowhere, one
    // at its end and one at its start; they are passed over and do not add to the count.
    const std::vector<std::string> labelOnly = {"button.label", "button.nothing", "nowhere.label"};
    EXPECT_EQ(builder.start(*root, params, &labelOnly), 1);
    EXPECT_EQ(label->alpha(), 0);
    EXPECT_EQ(panel->alpha(), 1);

    EXPECT_EQ(startAll(), 2);
    builder.stop(*root, &params, &labelOnly);
    EXPECT_EQ(label->alpha(), 1);
    // No time has passed since the start, so a panel that is still tweening stands exactly at its
    // "from" value.
    EXPECT_EQ(panel->alpha(), 0) << "only the named object stopped";
}

// The label lies below the button and is restored. The panel is the button's sibling, so its tween
// and its "from" value stay.
TEST_F(TweenBuilderTest, StopReachesOnlyObjectsInsideTheRoot)
{
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 1, "from": {"alpha": 0}}})");
    params[label.get()] = Value::parseJson(R"({"tweenData": {"time": 1, "from": {"alpha": 0}}})");
    startAll();
    builder.stop(*button);
    EXPECT_EQ(label->alpha(), 1);
    EXPECT_EQ(panel->alpha(), 0);
}

// The "delay" key is a setting of the tween and not a property of the sprite. The movement covers
// 0.5 to 0.7 seconds: at 0.4 it has not begun, at 0.9 it is over.
TEST_F(TweenBuilderTest, TweenSettingsAmongThePropertiesReachTheScheduler)
{
    params[panel.get()] = Value::parseJson(R"({"tweenData": {"time": 0.2, "properties": {"x": 10, "delay": 0.5}}})");
    startAll();
    advance(0.4);
    EXPECT_EQ(panel->x(), 0) << "still waiting for its delay";
    advance(0.5);
    EXPECT_DOUBLE_EQ(panel->x(), 10);
}

TEST_F(TweenBuilderTest, ObjectThatDiedWithRecordsIsForgotten)
{
    auto loose = std::make_shared<Sprite>();
    params[loose.get()] = Value::parseJson(R"({"tweenData": {"time": 1, "from": {"alpha": 0}}})");
    EXPECT_EQ(builder.start(*loose, params), 1);
    // The parameters hold the raw pointer as their key, so they are cleared before the sprite is
    // released. The builder still has its record of the sprite when stop runs, and the time then
    // advances past the tween's one second.
    params.clear();
    loose.reset();
    builder.stop(*root);
    advance(1.1);
    SUCCEED() << "nothing touched the dead object";
}

} // namespace
} // namespace wsp
