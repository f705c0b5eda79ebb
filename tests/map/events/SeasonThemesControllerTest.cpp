/*
 * Checks on which days a season theme is active and how often the controller works its list out
 * anew. The first test feeds dates straight to the day check. The next two drive a controller
 * through a small world whose clocks and theme list are plain fields: a test changes a field,
 * reads again and compares. The count of date conversions tells a recomputed list from a kept one
 * where both would hold the same themes. The last test covers a controller without services and
 * the device's own conversion to a calendar day.
 */
#include "map/events/SeasonThemesController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SeasonThemePrototype.h"
#include "platform/core/Value.h"

namespace wsp::test {
namespace {

using Day = SeasonThemesController::CalendarDay;

std::shared_ptr<SeasonThemePrototype> theme(const char* ident, int startMonth, int startDay, int endMonth, int endDay) {
    auto t = std::make_shared<SeasonThemePrototype>();
    t->readExternal(Value(Value::Object{{"ident", Value(ident)},
                                        {"startMonth", Value(startMonth)},
                                        {"startDay", Value(startDay)},
                                        {"endMonth", Value(endMonth)},
                                        {"endDay", Value(endDay)}}));
    return t;
}

TEST(SeasonThemes, TheDayTestHoldsBothEndsAndWrapsTheYear) {
    const auto winter = theme("winter", 12, 20, 1, 10);
    const auto spring = theme("spring", 3, 5, 5, 20);
    const auto advent = theme("advent", 12, 1, 12, 15);
    const auto allButAutumnGap = theme("long", 10, 20, 10, 10);
    struct Case {
        // A reference is enough here because the shared pointers above outlive the table.
        const SeasonThemePrototype& t;
        Day day;
        bool active;
    } cases[] = {
        {*winter, {12, 19}, false}, {*winter, {12, 20}, true}, {*winter, {12, 31}, true}, {*winter, {1, 1}, true},
        {*winter, {1, 10}, true},   {*winter, {1, 11}, false}, {*winter, {6, 15}, false},
        {*spring, {3, 4}, false},   {*spring, {3, 5}, true},   {*spring, {4, 1}, true},   {*spring, {4, 30}, true},
        {*spring, {5, 20}, true},   {*spring, {5, 21}, false},
        {*advent, {11, 30}, false}, {*advent, {12, 1}, true},  {*advent, {12, 15}, true}, {*advent, {12, 16}, false},
        {*advent, {12, 31}, false},
        // Start day after the end day in one month: all year but the days between.
        {*allButAutumnGap, {10, 10}, true}, {*allButAutumnGap, {10, 11}, false}, {*allButAutumnGap, {10, 19}, false},
        {*allButAutumnGap, {10, 20}, true}, {*allButAutumnGap, {3, 1}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeasonThemesController::isActive(c.t, c.day), c.active)
            << *c.t.getIdent() << " on " << c.day.day << "/" << c.day.month;
    }
}

// A fake game clock and a real clock read as a day of the year, one day a "day" unit of ms.
struct ThemesWorld {
    // The services capture this and read the fields at call time, so a test may change now, real
    // or themes between reads, but the world must stay at one address.
    ThemesWorld() {
        themes = {theme("winter", 12, 20, 1, 10), theme("spring", 3, 5, 5, 20), theme("advent", 12, 1, 12, 15)};
        SeasonThemesController::Services s;
        s.serverTime = [this] { return now; };
        s.realServerTime = [this] { return real; };
        s.themes = [this] { return &themes; };
        s.localDay = [this](double ms) {
            ++dateReads;
            // Month and day are packed into one number: 1231 gives 1231 / 100 = 12 and 1231 % 100
            // = 31, while 101 gives 1 January.
            return Day{static_cast<int>(ms) / 100, static_cast<int>(ms) % 100};
        };
        controller = std::make_unique<SeasonThemesController>(nullptr, std::move(s));
    }
    std::vector<std::string> read() { return controller->activeThemes(); }

    double now = 0;
    double real = 1231; // 31 December
    int dateReads = 0;
    SeasonThemesController::Themes themes;
    // Declared last, so it is destroyed first, while the fields its services refer to still exist.
    std::unique_ptr<SeasonThemesController> controller;
};

TEST(SeasonThemes, ActiveThemesComeInConfigurationOrderAndChangeAtMostHourly) {
    ThemesWorld w;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"winter"})) << "the first read computes, even at time 0";
    w.real = 101; // 1 January
    // Exactly one hour is still too early. Winter holds on 31 December and on 1 January, so only
    // dateReads shows that this read kept the old list and the one at two hours did not.
    w.now = 3600000;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"winter"})) << "not past the hour yet";
    w.now = 2 * 3600000.0;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"winter"}));
    EXPECT_EQ(w.dateReads, 2);

    w.real = 1216; // 16 December
    w.now += 3600001;
    EXPECT_TRUE(w.read().empty()) << "advent is over on the 16th";
    w.real = 1220;
    w.now += 3600001;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"winter"}));
    w.themes.insert(w.themes.begin(), theme("december", 12, 1, 12, 31));
    w.now += 3600001;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"december", "winter"}));
}

TEST(SeasonThemes, ReadsWithinASecondOfEachOtherNeverCompute) {
    ThemesWorld w;
    w.read();
    w.real = 401; // April
    // An hour without reads, then two reads half a second apart: the first computes, the second not.
    w.now = 3600001 + 1000;
    // The clock stands at 3601001, more than an hour after the computation at 0 and more than a
    // second after the last read, so both conditions are met.
    EXPECT_EQ(w.read(), (std::vector<std::string>{"spring"}));
    w.real = 1231;
    w.now += 500;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"spring"}));
    // Reads every half second for over an hour keep the list as it is.
    for (int i = 0; i < 8000; ++i) {
        // 8000 steps of 500 ms make 4000000 ms, more than the 3600000 of an hour, but no gap
        // between two reads exceeds a second, so the April list stays although the real clock
        // already says 31 December.
        w.now += 500;
        w.read();
    }
    EXPECT_EQ(w.read(), (std::vector<std::string>{"spring"}));
    EXPECT_EQ(w.dateReads, 2);
    // The hour has long run out, so a pause just over 1000 ms is all that is needed for the next
    // read to compute.
    w.now += 1001;
    EXPECT_EQ(w.read(), (std::vector<std::string>{"winter"}));
}

TEST(SeasonThemes, NoConfigurationMeansNoThemesAndTheDeviceDayIsACalendarDay) {
    SeasonThemesController controller(nullptr, {});
    EXPECT_TRUE(controller.activeThemes().empty());
    // Zero, an ordinary time and two values far outside any calendar. Only the ranges are checked,
    // which keeps the test independent of the machine's time zone.
    for (double ms : {0.0, 1.7e12, -1e300, 1e300}) {
        const Day day = SeasonThemesController::deviceLocalDay(ms);
        EXPECT_GE(day.month, 1);
        EXPECT_LE(day.month, 12);
        EXPECT_GE(day.day, 1);
        EXPECT_LE(day.day, 31);
    }
}

} // namespace
} // namespace wsp::test
