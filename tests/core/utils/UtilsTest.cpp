/*
 * Checks the stateless core helpers (timer texts, string lists, word search in HTML, geometry,
 * display fitting) against tables of inputs and expected results, then drives the time-based ones
 * tick by tick. Chance and time are handed in: draws() supplies fixed fractions where a random
 * source is expected, and advanceTime moves each Scheduler by a chosen step, so picks and call
 * counts are exact. Display tests build small trees of Quad and Sprite and read back scale,
 * position and visibility. Lifetime tests hold weak pointers to see whether a finished object was
 * released.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/DefaultLocalization.h"
#include "core/utils/ArrayUtils.h"
#include "core/utils/ChainElement.h"
#include "core/utils/DisplayUtils.h"
#include "core/utils/Enterframer.h"
#include "core/utils/FormatStringUtils.h"
#include "core/utils/MathUtils.h"
#include "core/utils/RavariUtils.h"
#include "core/utils/TimeUtil.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

namespace wsp {
namespace {

// Built on the first call and kept for the whole run, so the returned reference stays valid. The
// day count replaces =1= in timer_days.
const DefaultLocalization& timerTexts() {
    static const DefaultLocalization texts(
        Value::parseJson(R"({"timer_days_short": {"en_US": "d"}, "timer_hours_short": {"en_US": "h"},
                             "timer_minutes_short": {"en_US": "m"}, "timer_days": {"en_US": "=1= days"}})"),
        "en_US");
    return texts;
}

TEST(TimeUtilTest, TimerTexts)
{
    constexpr int day = 86400;
    struct Case {
        std::string (*format)(std::int32_t, const ILocalization&);
        std::int32_t value;
        const char* expected;
    };
    // formatUnlimValueToTime takes milliseconds, the other two take seconds. It shows the largest
    // unit and cuts the rest: 90 minutes give "1h", 59999 ms give "0m".
    // formatDaysOrHourMinSecTimer rounds instead: 129600 s is 1.5 days and reads "2 days", one
    // second less reads "1 days", and below 86400 s the clock form is used.
    const std::vector<Case> cases = {
        {TimeUtil::formatMinSecTimer, 0, "00:00"},
        {TimeUtil::formatMinSecTimer, 59, "00:59"},
        {TimeUtil::formatMinSecTimer, 3599, "59:59"},
        {TimeUtil::formatMinSecTimer, 3600, "01:00:00"},
        {TimeUtil::formatMinSecTimer, day - 1, "23:59:59"},
        {TimeUtil::formatMinSecTimer, day + 3661, "1d 01:01:01"},
        {TimeUtil::formatMinSecTimer, 3 * day, "3d 00:00:00"},
        {TimeUtil::formatUnlimValueToTime, 90 * 60000, "1h"},
        {TimeUtil::formatUnlimValueToTime, 59999, "0m"},
        {TimeUtil::formatUnlimValueToTime, 2 * day * 1000 + 5, "2d"},
        {TimeUtil::formatUnlimValueToTime, 25 * 60000, "25m"},
        {TimeUtil::formatDaysOrHourMinSecTimer, day + day / 2, "2 days"},
        {TimeUtil::formatDaysOrHourMinSecTimer, day + day / 2 - 1, "1 days"},
        {TimeUtil::formatDaysOrHourMinSecTimer, day, "1 days"},
        {TimeUtil::formatDaysOrHourMinSecTimer, day - 1, "23:59:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.format(c.value, timerTexts()), c.expected) << c.value;
}

TEST(TimeUtilTest, HourConversions)
{
    EXPECT_EQ(hoursToMilliseconds(2), 7200000);
    EXPECT_EQ(TimeUtil::hoursToMillisecond(0.5), 1800000);
    EXPECT_DOUBLE_EQ(millisecondsToHours(7200000), 2);
    EXPECT_EQ(TimeUtil::normalizeString("7"), "07");
    EXPECT_EQ(TimeUtil::normalizeString("12"), "12");
    EXPECT_EQ(TimeUtil::normalizeString(""), "");
}

// Cycles through the given draws.
ArrayUtils::Random draws(std::vector<double> values) {
    // The position sits behind a shared pointer, so copies of the source continue one sequence
    // instead of restarting. The list must not be empty, because its size is the divisor of the
    // modulo.
    auto at = std::make_shared<std::size_t>(0);
    return [values = std::move(values), at] { return values[(*at)++ % values.size()]; };
}

// Positions are 1-based, so 0 and 4 both miss "a,b,c" and give nullopt. An empty field still
// counts as an element and comes back as "".
TEST(ArrayUtilsTest, StringifiedArrays)
{
    EXPECT_EQ(ArrayUtils::getElementOfStringifiedArray("a,b,c", 1), "a");
    EXPECT_EQ(ArrayUtils::getElementOfStringifiedArray("a,b,c", 3), "c");
    EXPECT_EQ(ArrayUtils::getElementOfStringifiedArray("a,,c", 2), "");
    EXPECT_EQ(ArrayUtils::getElementOfStringifiedArray("a;;b", 2, ";;"), "b");
    EXPECT_EQ(ArrayUtils::getElementOfStringifiedArray("a,b,c", 0), std::nullopt);
    EXPECT_EQ(ArrayUtils::getElementOfStringifiedArray("a,b,c", 4), std::nullopt);

    const auto random = draws({0.0, 0.5, 0.99});
    EXPECT_EQ(ArrayUtils::getRandomElementFromStringifiedArray("dialog_7", ",", random), "dialog_7");
    std::vector<std::string> picked;
    // A source of its own starts at the first draw, whatever the shared one has used. Times three
    // elements, the draws give 0, 1.5 and 2.97, cut to indices 0, 1 and 2.
    const auto thirds = draws({0.0, 0.5, 0.99});
    for (int i = 0; i < 3; ++i) picked.push_back(ArrayUtils::getRandomElementFromStringifiedArray("a,,c", ",", thirds));
    EXPECT_EQ(picked, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(ArrayUtils::getRandomElementFromStringifiedArray(std::nullopt, ",", random), "");
    // A draw of 1.0 times two elements is index 2, one past the end, so the pick must be held to
    // the last element.
    EXPECT_EQ(ArrayUtils::getRandomElementFromStringifiedArray("a,b", ",", draws({1.0})), "b") << "kept in range";
}

TEST(ArrayUtilsTest, ListOperations)
{
    std::vector<int> list = {3, 1, 3, 2, 1, 3};
    ArrayUtils::removeDublicates(list);
    EXPECT_EQ(list, (std::vector<int>{3, 1, 2}));
    ArrayUtils::removeElementFrom(list, 1);
    EXPECT_EQ(list, (std::vector<int>{3, 2}));

    // Removal goes by value and takes out both matches, not just the first.
    std::vector<std::string> names = {"a", "b", "a"};
    ArrayUtils::removeElementFrom(names, "a");
    EXPECT_EQ(names, std::vector<std::string>{"b"});

    const std::vector<int> empty;
    // The result is a pointer so that an empty list can be answered with null. Below, 0.7 * 3 =
    // 2.1 picks index 2.
    EXPECT_EQ(ArrayUtils::getRandomElement(empty, draws({0.5})), nullptr);
    const std::vector<int> three = {10, 20, 30};
    EXPECT_EQ(*ArrayUtils::getRandomElement(three, draws({0.7})), 30);
}

TEST(FormatStringUtilsTest, ZerosAndWordsOutsideTags)
{
    EXPECT_EQ(FormatStringUtils::removeZerosAtLeft("000"), "");
    EXPECT_EQ(FormatStringUtils::removeZerosAtLeft("0100"), "100");
    EXPECT_TRUE(isNullOrEmpty(std::optional<std::string_view>()));
    EXPECT_TRUE(isNullOrEmpty(""));
    EXPECT_FALSE(isNullOrEmpty("x"));

    // The tag contains spaces of its own, which must not count as word breaks. From 3, where the
    // tag opens, the next break is therefore the space before "now". A newline is a break too, and
    // -1 says that none follows, also for a start past the end.
    const std::string text = "Hi <font color='#ff0000' size='3'>friend</font> now";
    EXPECT_EQ(FormatStringUtils::getNextWordIndexIgnoreHTML(text, 3), static_cast<int>(text.find(" now")));
    EXPECT_EQ(FormatStringUtils::getNextWordIndexIgnoreHTML(text, 0), 2);
    EXPECT_EQ(FormatStringUtils::getNextWordIndexIgnoreHTML("one\ntwo", 0), 3);
    EXPECT_EQ(FormatStringUtils::getNextWordIndexIgnoreHTML("word", 0), -1);
    EXPECT_EQ(FormatStringUtils::getNextWordIndexIgnoreHTML("word", 99), -1);

    // Walking back from "friend" crosses the whole tag and stops at 3, right after the space at 2,
    // so the word starts at its opening tag. A position past the end is pulled back into the text.
    const int inWord = static_cast<int>(text.find("friend"));
    EXPECT_EQ(FormatStringUtils::getStartWordIndexIgnoreHTML(text, inWord), 3);
    EXPECT_EQ(FormatStringUtils::getStartWordIndexIgnoreHTML("word", 2), 0);
    EXPECT_EQ(FormatStringUtils::getStartWordIndexIgnoreHTML("a b", 99), 2);
    EXPECT_EQ(FormatStringUtils::getStartWordIndexIgnoreHTML("", 5), 0);
}

// From the first point to the second x grows and y falls, yet both differences are positive: diffX
// and diffY are magnitudes. randomRange is linear: 10 + 0.25 * (20 - 10) = 12.5.
TEST(MathUtilsTest, SignDistancesAndRanges)
{
    EXPECT_EQ(MathUtils::sign(0), 0);
    EXPECT_EQ(MathUtils::sign(-0.1), -1);
    EXPECT_EQ(MathUtils::sign(7), 1);
    EXPECT_EQ(MathUtils::distance({0, 0}, {3, 4}), 5);
    EXPECT_EQ(MathUtils::diffX({1, 5}, {4, 1}), 3);
    EXPECT_EQ(MathUtils::diffY({1, 5}, {4, 1}), 4);
    EXPECT_EQ(MathUtils::randomRange(10, 20, [] { return 0.25; }), 12.5);
}

std::shared_ptr<Quad> quad(double width, double height) { return std::make_shared<Quad>(width, height); }

// Both axes get the smaller of the two target-to-size ratios: 50x20 in 100x100 allows 2 and 5, so
// 2 is used. The border comes off the target once, not per side: (110 - 10) / 200 = 0.5. In the
// last row the border uses up the whole target, and the scale stays 1.
TEST(DisplayUtilsTest, FitToSizeScalesDownOrUpToTheTarget)
{
    struct Case {
        double width, height, targetWidth, targetHeight, border, scale;
    };
    const std::vector<Case> cases = {
        {200, 100, 100, 100, 0, 0.5}, // wider: the larger ratio
        {50, 20, 100, 100, 0, 2},     // smaller: grows until the wider side fits, not past it
        {90, 100, 100, 100, 0, 1},    // lower only: already touching, does not grow taller
        {50, 100, 100, 200, 0, 2},
        {100, 100, 100, 100, 0, 1},
        {100, 100, 100, 100, 20, 1},  // same size: the border is not compared
        {200, 50, 110, 110, 10, 0.5}, // the border narrows the target
        {0, 0, 100, 100, 0, 1},       // no finite ratio: unchanged
        {50, 50, 100, 100, 100, 1},
    };
    for (const Case& c : cases) {
        auto object = quad(c.width, c.height);
        auto target = quad(c.targetWidth, c.targetHeight);
        DisplayUtils::fitToSize(*object, *target, c.border);
        EXPECT_DOUBLE_EQ(object->scaleX(), c.scale) << c.width << "x" << c.height << " border " << c.border;
        EXPECT_DOUBLE_EQ(object->scaleY(), c.scale);
    }
}

// The container's size, 200x100, comes from its child. The object shrinks to 200x50, which leaves
// y = (100 - 50) / 2 = 25.
TEST(DisplayUtilsTest, CentredInTheContainerAndAncestorsMadeVisible)
{
    auto container = std::make_shared<Sprite>();
    container->addChild(quad(200, 100));
    auto object = quad(400, 100);
    DisplayUtils::fitAndPlaceInCenter(object, *container);
    EXPECT_EQ(object->parent(), container.get());
    EXPECT_DOUBLE_EQ(object->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(object->x(), 0);
    EXPECT_DOUBLE_EQ(object->y(), 25);

    auto root = std::make_shared<Sprite>();
    auto middle = std::make_shared<Sprite>();
    auto leaf = quad(1, 1);
    root->setName("root");
    middle->setName("middle");
    leaf->setName("leaf");
    root->addChild(middle);
    middle->addChild(leaf);
    root->setVisible(false);
    middle->setVisible(false);
    leaf->setVisible(false);
    root->setRotation(0.5);
    middle->setRotation(0.25);
    leaf->setRotation(0.125);
    middle->setX(4);

    // The walk starts at the parent, so the leaf keeps its own hidden state. Rotation, in
    // contrast, includes the leaf: 0.5 + 0.25 + 0.125 = 0.875.
    DisplayUtils::setParentsVisible(*leaf);
    EXPECT_TRUE(root->visible());
    EXPECT_TRUE(middle->visible());
    EXPECT_FALSE(leaf->visible());
    EXPECT_DOUBLE_EQ(DisplayUtils::getGlobalRotation(*leaf), 0.875);
    EXPECT_EQ(DisplayUtils::logParentsValueRecursive(*leaf, "x"), "x root(0).middle(4).leaf(0)");
}

TEST(ChainElementTest, ChainRunsUntilAStepThatWaits)
{
    std::vector<std::string> calls;
    auto step = [&calls](const char* name) {
        return [&calls, name](const Value::Array& args) {
            calls.push_back(std::string(name) + (args.empty() ? "" : ":" + args[0].asString()));
            return Value();
        };
    };
    // A step built with true lets the chain run straight on; one without it holds the chain until
    // the next advance. The first call thus runs a and b, the second runs c, and the third finds
    // nothing left.
    const std::vector<ChainElement> chain = {ChainElement(step("a"), true, Value::Array{"x"}),
                                             ChainElement(step("b")), ChainElement(step("c"), true)};
    // Starts before the first element because advance steps the index on before running; it rests
    // at 2 once the chain is used up.
    int index = -1;
    ChainElement::advance(chain, index);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x", "b"}));
    ChainElement::advance(chain, index);
    ChainElement::advance(chain, index);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x", "b", "c"}));
    EXPECT_EQ(index, 2);
}

TEST(EnterframerTest, LifetimeInFramesOrSecondsEndsOnTheTickThatReachesIt)
{
    struct Case {
        double lifetime;
        bool byFrames;
        int expectedCalls;
    };
    // At 1/60 s a tick, 0.05 s is reached on the third tick, which still calls back. The ten ticks
    // leave room for a surplus call to show.
    const std::vector<Case> cases = {{3, true, 3}, {0.05, false, 3}, {1, true, 1}};
    for (const Case& c : cases) {
        Scheduler scheduler;
        int calls = 0;
        auto enterframer = Enterframer::create(scheduler, [&calls](Enterframer*) { ++calls; }, c.lifetime, c.byFrames);
        for (int i = 0; i < 10; ++i) scheduler.advanceTime(1.0 / 60.0);
        EXPECT_EQ(calls, c.expectedCalls) << c.lifetime;
        EXPECT_TRUE(enterframer->disposed());
    }
}

TEST(EnterframerTest, WithoutLifetimeOnlyDisposeEndsItAndTheCallbackMayDoIt)
{
    Scheduler scheduler;
    Enterframer* seen = nullptr;
    int calls = 0;
    // Kept weak, so the running enterframer must live without a reference from this test. The
    // lifetime of -1 sets no limit, and the dispose on the fifth call must stop the last three
    // ticks from reaching the callback.
    std::weak_ptr<Enterframer> watch = Enterframer::create(
        scheduler,
        [&](Enterframer* self) {
            seen = self;
            if (++calls == 5) self->dispose();
        },
        -1, false, true, Value("data"));
    for (int i = 0; i < 8; ++i) scheduler.advanceTime(0.5);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(watch.expired()) << "a disposed enterframer nobody holds is gone";
    EXPECT_NE(seen, nullptr);
}

} // namespace
} // namespace wsp

namespace wsp {
namespace {

// Counts its disposals, so a test sees that the tween's end disposed it.
class DisposalCounter : public Sprite {
public:
    explicit DisposalCounter(int& disposals) : _disposals(disposals) {}
    void dispose() override {
        ++_disposals;
        Sprite::dispose();
    }

private:
    // Refers to the test's counter, which must outlive this object so that the total can be read
    // after its destruction.
    int& _disposals;
};

TEST(RavariUtilsTest, ATweensEndRemovesAndDisposesItsTargetOnce)
{
    Scheduler scheduler;
    auto parent = std::make_shared<Sprite>();
    int disposals = 0;
    auto target = std::make_shared<DisposalCounter>(disposals);
    parent->addChild(target);
    RavariUtils::removeOnComplete(scheduler.tween(target, 0.1).animate("alpha", 0), target);
    std::weak_ptr<DisplayObject> watched = target;
    // Once the test lets go, an expired pointer at the end shows that neither the tree nor the
    // tween still holds the target.
    target.reset();
    // Five ticks make about 0.083 s, short of the 0.1 s tween; the next five carry it past its
    // end.
    for (int i = 0; i < 5; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(parent->numChildren(), 1) << "still on the tree while it runs";
    for (int i = 0; i < 5; ++i) scheduler.advanceTime(1.0 / 60);
    EXPECT_EQ(parent->numChildren(), 0);
    EXPECT_EQ(disposals, 1);
    EXPECT_TRUE(watched.expired()) << "the tween holds no reference of its own";
}

} // namespace
} // namespace wsp
