/*
 * Checks a queue that several threads post to and one thread drains, and a worker that runs its
 * jobs one by one on another thread. Results go into plain locals without locks, which relies on
 * tasks running on the draining thread and on the worker finishing its jobs before its destructor
 * returns. The last test runs a whole frame to see where the drain falls in it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/app/Runtime.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/async/SerialWorker.h"

namespace wsp {
namespace {

TEST(MainThreadQueue, RunsTasksOfEachPosterInOrderOnTheDrainingThread) {
    MainThreadQueue queue;
    std::vector<int> seen;
    const auto mainId = std::this_thread::get_id();
    bool allOnMain = true;
    {
        // Leaving this scope joins the threads, so all 400 tasks are queued before the drain and
        // its count can be exact.
        std::vector<std::jthread> posters;
        for (int t = 0; t < 4; ++t) {
            posters.emplace_back([&, t] {
                for (int i = 0; i < 100; ++i) {
                    queue.post([&, t, i] {
                        allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                        // Packs poster and sequence number into one value: task 37 of poster 2 is
                        // 2037, split again below by / 1000 and % 1000.
                        seen.push_back(t * 1000 + i);
                    });
                }
            });
        }
    }
    EXPECT_EQ(queue.drain(), 400u);
    EXPECT_TRUE(allOnMain);
    // Tasks of different posters may interleave freely, so order is checked for each poster by
    // itself. Starting at -1 lets its task 0 pass.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[static_cast<std::size_t>(v / 1000)]) << "poster " << v / 1000 << " out of order";
        last[static_cast<std::size_t>(v / 1000)] = v % 1000;
    }
}

TEST(MainThreadQueue, TaskPostedDuringADrainWaitsForTheNext) {
    MainThreadQueue queue;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // The task posts itself again through the captured reference, so the variable must outlive
        // both drains. A drain that also took tasks added while it runs would never return.
        queue.post(again);
    };
    queue.post(again);
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(queue.hasPending());
    queue.drain();
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, ThrowingTaskGoesToTheHandlerAndTheRestStillRun) {
    MainThreadQueue queue;
    std::vector<std::string> errors;
    queue.setErrorHandler([&](std::exception_ptr e) {
        try {
            // An exception_ptr can't be read directly; rethrowing it is the way to its message.
            std::rethrow_exception(e);
        } catch (const std::exception& x) {
            errors.emplace_back(x.what());
        }
    });
    int after = 0;
    queue.post([] { throw std::runtime_error("boom"); });
    queue.post([&] { ++after; });
    queue.drain();
    EXPECT_EQ(errors, std::vector<std::string>{"boom"});
    EXPECT_EQ(after, 1);
}

TEST(MainThreadQueue, PollersRunEachDrainBeforeTasksAndCanRemoveThemselves) {
    MainThreadQueue queue;
    std::vector<std::string> order;
    // Declared before the lambda, which captures it by reference and reads it only when it runs,
    // after addPoller has stored the real id.
    MainThreadQueue::PollerId self = 0;
    self = queue.addPoller([&] {
        order.push_back("once");
        queue.removePoller(self);
    });
    queue.addPoller([&] { order.push_back("poll"); });
    queue.post([&] { order.push_back("task"); });
    queue.drain();
    queue.drain();
    // The second drain adds just "poll": the first poller has removed itself and the task has been
    // used up.
    EXPECT_EQ(order, (std::vector<std::string>{"once", "poll", "task", "poll"}));
}

TEST(SerialWorker, RunsJobsInOrderOffTheCallerAndFinishesThemAtDestruction) {
    std::vector<int> done;
    std::atomic<bool> offCaller{true};
    const auto caller = std::this_thread::get_id();
    {
        // The worker's destructor at the end of this scope runs what is still queued, so the list
        // can be read afterwards without a lock.
        SerialWorker worker;
        for (int i = 0; i < 50; ++i) {
            worker.post([&, i] {
                if (std::this_thread::get_id() == caller) offCaller = false;
                done.push_back(i);
            });
        }
        worker.post([] { throw std::runtime_error("a failing job does not stop the worker"); });
        // Comes after the throwing job, so the value 50 in the list proves that the worker carried
        // on.
        worker.post([&] { done.push_back(50); });
    }
    ASSERT_EQ(done.size(), 51u);
    for (int i = 0; i <= 50; ++i) EXPECT_EQ(done[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(offCaller);
}

// Results posted by workers reach game code within the frame, before the scheduler's delayed calls.
TEST(MainThreadQueue, RuntimeDrainsItEachFrameBeforeTheScheduler) {
    AppLoopConfig config;
    config.backend = RenderBackendKind::Software;
    std::string error;
    auto runtime = Runtime::create(config, &error);
    ASSERT_TRUE(runtime) << error;
    std::vector<std::string> order;
    runtime->scheduler().delayCallByFrames(1, [&] { order.push_back("delayed"); });
    // Joined at once, so the result is queued before the frame starts. The delayed call was
    // registered earlier and still has to come second.
    std::jthread([&] { runtime->mainQueue().post([&] { order.push_back("result"); }); }).join();
    runtime->runFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"result", "delayed"}));
}

} // namespace
} // namespace wsp
