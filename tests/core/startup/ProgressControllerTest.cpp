/*
 * Drives a ProgressController through setProgress and checks what comes out at its outlets: the
 * callback registered with getProgress, the attached native viewer, the preloader window and the
 * log. Recorder collects the callback's reports and FakeViewer keeps the last values pushed to it,
 * so the expectations mostly read the state left by the latest setProgress. The services are
 * optional: a test fills in just the ones it needs and may pass an empty set. Time for the log
 * test is a plain variable moved by hand, so nothing waits for a real clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/components/ComponentFixture.h"
#include "core/progress/ICanShowProgress.h"
#include "core/progress/ProgressController.h"

namespace wsp {
namespace {

struct Report {
    double progress;
    std::optional<std::string> name;
    std::string title;
};

// The callback holds a pointer to this recorder, so a recorder must not be moved or destroyed
// while a controller may still call it.
struct Recorder {
    std::vector<Report> reports;
    IProgressController::ProgressCallback callback() {
        return [this](double p, const std::optional<std::string>& n, const std::string& t) { reports.push_back({p, n, t}); };
    }
};

class FakeViewer : public ICanShowProgress {
public:
    void dispose() override { ++disposed; }
    void setProgress(double p, const std::optional<std::string>& n, const std::string&) override {
        last = p;
        lastName = n;
    }
    void enableProgressView(bool enabled) override { shown = enabled; }
    // Starts outside the 0 to 1 range used for progress, so a viewer that was never called cannot
    // be mistaken for one that was told 0.
    double last = -1;
    std::optional<std::string> lastName;
    bool shown = false;
    int disposed = 0;
};

// One setProgress call, the process shown at that moment, and the report expected from it.
struct Step {
    const char* process;
    double progress;
    const char* shown; // null: no shown process
    double overall;
    std::optional<std::string> named;
};

// The overall progress is the smallest report; the named process is the shown one when it has
// reported, else the least advanced below 1. The table empties once everything is at 1.
TEST(ProgressController, CombinesReportsIntoOneProgressAndOneName) {
    // In the first run the shown loading_map keeps the name although loading_assets sets the
    // overall 0.4. The third run shows a process that has not reported, and expects no name even
    // with loading_assets at 0.3. In the last run a and b tie at 0.5 and a is named; when a
    // reaches 1 it drops out as a name, so b takes over while the overall stays 0.5.
    const std::vector<std::vector<Step>> runs = {
        {{"loading_map", 0.99, "loading_map", 0.99, "loading_map"}, {"loading_assets", 0.4, "loading_map", 0.4, "loading_map"}},
        {{"loading_map", 0.99, nullptr, 0.99, "loading_map"}, {"loading_assets", 0.4, nullptr, 0.4, "loading_assets"}},
        {{"loading_assets", 0.3, "loading_soft_update", 0.3, std::nullopt}},
        {{"loading_assets", 1, nullptr, 1, std::nullopt}, {"loading_map", 0.5, nullptr, 0.5, "loading_map"}},
        {{"a", 0.5, nullptr, 0.5, "a"}, {"b", 0.5, nullptr, 0.5, "a"}, {"a", 1, nullptr, 0.5, "b"},
         {"b", 1, nullptr, 1, std::nullopt}, {"c", 0.2, nullptr, 0.2, "c"}},
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        SCOPED_TRACE("run " + std::to_string(r));
        // A new controller for each run, because reports stay in its table from one step to the
        // next.
        ProgressController progress({});
        Recorder recorder;
        progress.getProgress(recorder.callback());
        for (const Step& step : runs[r]) {
            // Set before the progress, so that the report this step checks is made with the shown
            // process already in force.
            progress.setShownProcess(step.shown ? step.shown : "");
            progress.setProgress(step.process, step.progress, "+");
            // Stops the test here, since back() on an empty vector is undefined.
            ASSERT_FALSE(recorder.reports.empty());
            EXPECT_DOUBLE_EQ(recorder.reports.back().progress, step.overall) << step.process;
            EXPECT_EQ(recorder.reports.back().name, step.named) << step.process;
            EXPECT_EQ(recorder.reports.back().title, "+");
        }
    }
}

TEST(ProgressController, EmptiesTheTableWhenEverythingIsDone) {
    ProgressController progress({});
    progress.setProgress("loading_assets", 0.5);
    progress.setProgress("loading_assets", 1);
    EXPECT_TRUE(progress.processes().empty());
    Recorder recorder;
    progress.getProgress(recorder.callback());
    progress.setProgress("loading_map", 0.5);
    EXPECT_DOUBLE_EQ(recorder.reports.back().progress, 0.5);
    // An empty callback takes the recorder's place: the report of 0.7 reaches nobody, yet
    // overallProgress() still follows it. The count of 1 also shows that registering a callback
    // makes no report by itself.
    progress.getProgress({});
    progress.setProgress("loading_map", 0.7);
    EXPECT_EQ(recorder.reports.size(), 1u);
    EXPECT_DOUBLE_EQ(progress.overallProgress(), 0.7);
}

// While the native screen is attached it gets every report; taking it down clears its slot, and
// from then on the preloader window opens while something loads and closes when all is done.
TEST(ProgressController, HandsOverFromTheNativeScreenToThePreloaderWindow) {
    test::ComponentFixture f;
    f.add(ComponentManager::PRELOADER, 2147483647);
    f.initManager();
    int removals = 0;
    ProgressController::Services services;
    services.componentManager = &f.manager;
    services.removeNativeScreen = [&] { ++removals; };
    ProgressController progress(services);
    FakeViewer viewer;
    progress.setExternalProgressViewer(&viewer);
    progress.setProgress("loading_assets", 0.25);
    EXPECT_DOUBLE_EQ(viewer.last, 0.25);
    // With a native viewer attached the preloader window stays closed, although loading_assets is
    // unfinished.
    f.tick(2);
    EXPECT_FALSE(f.manager.isOpened(ComponentManager::PRELOADER));
    progress.forceNeedProgressViewer();
    EXPECT_TRUE(viewer.shown);

    // Null detaches the viewer and runs the removal hook.
    progress.setExternalProgressViewer(nullptr);
    EXPECT_EQ(removals, 1);
    progress.setExternalProgressViewer(nullptr);
    EXPECT_EQ(removals, 1) << "a second takedown finds no viewer";
    // Differs from the 0.25 the viewer last saw, so a report still sent there would show. It is
    // also below 1, which gives the preloader window something to open for.
    progress.setProgress("loading_assets", 0.2);
    EXPECT_DOUBLE_EQ(viewer.last, 0.25) << "the old screen's slot is cleared";
    f.tick(2);
    EXPECT_TRUE(f.manager.isOpened(ComponentManager::PRELOADER));
    progress.setProgress("loading_assets", 1);
    f.tick(2);
    EXPECT_FALSE(f.manager.isOpened(ComponentManager::PRELOADER));
}

TEST(ProgressController, LogsTheTableAtMostEveryFiveSeconds) {
    std::int64_t now = 0;
    ProgressController::Services services;
    services.clock = [&] { return now; };
    ProgressController progress(services);
    test::LogCapture logs;
    progress.setProgress("loading_assets", 0.5);
    // One millisecond short of the interval counted from 0, so nothing is logged; 5000 reaches it.
    // The next interval counts from that line, which is why 9999, again 4999 later, stays silent.
    now = 4999;
    progress.setProgress("loading_map", 0.25);
    EXPECT_TRUE(logs.lines().empty());
    now = 5000;
    progress.setProgress("loading_map", 0.5);
    ASSERT_EQ(logs.lines().size(), 1u);
    // Each value follows its name without a separator. loading_map already stands at 0.5, so the
    // line is written after the new progress is stored.
    EXPECT_EQ(logs.lines()[0], "[ProgressController] loading_assets0.5,loading_map0.5,");
    now = 9999;
    progress.setProgress("loading_map", 0.75);
    EXPECT_EQ(logs.lines().size(), 1u);
}

} // namespace
} // namespace wsp
