// The report's post to a collector on 127.0.0.1: the form goes URL-encoded, and only a 2xx
// answer counts as sent; an error status, a refused connection or no address is a failure.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/FeedbackWindowRecords.h"
#include "platform/anim/Scheduler.h"
#include "platform/async/MainThreadQueue.h"
#include "platform/net/HttpClient.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

TEST(ReportPost, OnlyA2xxAnswerCountsAsSent) {
    testing::LocalHttpServer server;
    // The client is built on this queue, so the queue is declared first and outlives it. The test
    // sees an outcome by draining the queue until the callback has run.
    MainThreadQueue queue;
    HttpClient http(queue);
    Scheduler scheduler;
    struct Case {
        int status;
        bool sent;
    };
    for (const Case c : {Case{200, true}, Case{204, true}, Case{302, false}, Case{404, false}, Case{500, false}}) {
        SCOPED_TRACE(c.status);
        server.answer("/bug/", {c.status, "whatever the collector says"});
        // Stays empty until the callback runs, so an answer that never came is not mistaken for a
        // reported failure.
        std::optional<bool> outcome;
        FeedbackWindowRecords::postForm(&http, &scheduler, server.url("/bug/"),
                                        Value::object({{"user_message", "a&b = c\nü"}, {"time", 0}}),
                                        [&](bool sent) { outcome = sent; });
        ASSERT_TRUE(testing::drainUntil(queue, [&] { return outcome.has_value(); }));
        EXPECT_EQ(*outcome, c.sent);
        scheduler.advanceTime(0.1); // lets the loader go
    }
    const auto requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].method, "POST");
    // Separators inside a value are escaped: & becomes %26 and = becomes %3D. A space becomes %20,
    // not +, and ü becomes its two UTF-8 bytes, %C3%BC. The number is written as plain 0.
    EXPECT_EQ(requests[0].body, "user_message=a%26b%20%3D%20c%0A%C3%BC&time=0");

    int calls = 0;
    EXPECT_FALSE(FeedbackWindowRecords::postForm(&http, &scheduler, "", Value::object(), [&](bool) { ++calls; }))
        << "no address: nothing to abandon, and the window's time-out decides";
    // With the server stopped, the same address refuses the connection. That failure still reaches
    // the callback, as false.
    server.stop();
    std::optional<bool> refused;
    FeedbackWindowRecords::postForm(&http, &scheduler, server.url("/bug/"), Value::object(), [&](bool sent) { refused = sent; });
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return refused.has_value(); }));
    EXPECT_FALSE(*refused);
    // Checked only after the queue was drained for the refused post, so a late callback from the
    // post without an address would have been counted.
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace wsp
