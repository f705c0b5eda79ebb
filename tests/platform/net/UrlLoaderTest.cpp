/*
 * Runs UrlLoader against a local HTTP server on the loopback interface and checks the events, data
 * and requests that result. Each test sets the server's answers, attaches an Outcome to a loader,
 * calls load and then drains the fixture's queue until a final event has been noted. Outcome must
 * be attached before load so that no event is missed. The server's record of requests shows what
 * went over the wire, which matters for redirects and forms. Static helpers for redirect rules and
 * form encoding are checked directly with tables.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/net/UrlLoader.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

using testing::drainUntil;
using testing::LocalHttpServer;

// The final event of a loader and its data.
struct Outcome {
    std::string type;
    Value data;
    std::vector<std::string> all;
    // The listeners capture this, so an Outcome must stay where it was built and outlive the
    // events of its loader. In the tests it is declared after the loader and neither is used
    // beyond the scope.
    explicit Outcome(UrlLoader& l) {
        for (const char* t : {UrlLoader::COMPLETE, UrlLoader::IO_ERROR, UrlLoader::SECURITY_ERROR,
                              UrlLoader::HTTP_STATUS, UrlLoader::PROGRESS}) {
            l.addEventListener(t, [this](const Event& e) {
                all.push_back(e.type());
                // Status and progress are interim reports: they go into the full list but leave
                // type empty. The tests wait for a non-empty type, so they stop at a final event
                // and not at the first report.
                if (e.type() == UrlLoader::HTTP_STATUS || e.type() == UrlLoader::PROGRESS) return;
                type = e.type();
                data = e.data();
            });
        }
    }
};

class UrlLoaderTest : public ::testing::Test {
protected:
    // Declared before the client, which is built on it, and therefore destroyed after it.
    MainThreadQueue queue;
    HttpClient client{queue};
    LocalHttpServer server;
};

TEST_F(UrlLoaderTest, AnswersByStatus) {
    struct Case {
        int status;
        std::string event;
        // Empty for a success; otherwise the error kind expected in the event data.
        std::string kind;
    } cases[] = {
        {200, UrlLoader::COMPLETE, ""},
        {204, UrlLoader::COMPLETE, ""},
        {404, UrlLoader::IO_ERROR, "io"},
        {500, UrlLoader::IO_ERROR, "io"},
    };
    for (const Case& c : cases) {
        const std::string path = "/s" + std::to_string(c.status);
        server.answer(path, {c.status, c.status == 204 ? "" : "body " + std::to_string(c.status)});
        UrlLoader loader(client);
        Outcome out(loader);
        loader.load(UrlRequest::get(server.url(path)));
        ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); })) << c.status;
        EXPECT_EQ(out.type, c.event) << c.status;
        EXPECT_EQ(loader.status(), c.status);
        // Guards the size() - 2 below, which would wrap around on a list with fewer than two
        // events.
        ASSERT_GE(out.all.size(), 2u);
        EXPECT_EQ(out.all[out.all.size() - 2], UrlLoader::HTTP_STATUS) << "status comes just before the outcome";
        if (c.status == 200) {
            EXPECT_EQ(loader.text(), "body 200");
        }
        if (!c.kind.empty()) {
            EXPECT_EQ(out.data["kind"].asString(), c.kind);
            EXPECT_EQ(out.data["status"].asInt(), c.status);
            EXPECT_EQ(out.data["errorID"].asInt(), UrlLoader::STREAM_ERROR);
        }
    }
}

TEST_F(UrlLoaderTest, BinaryBodyWithProgress) {
    std::string body(100'000, '\0');
    // The cast keeps the low byte, so i = 37 gives 259 and is stored as 3. As 7 is odd, every run
    // of 256 bytes holds each byte value once, zero and line ends included, and a loader that
    // treated the body as text would be caught.
    for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7);
    server.answer("/zip", {200, body});
    UrlLoader loader(client);
    loader.dataFormat = UrlLoader::DataFormat::Binary;
    Outcome out(loader);
    double lastLoaded = -1, lastTotal = 0;
    loader.addEventListener(UrlLoader::PROGRESS, [&](const Event& e) {
        // Equal counts may repeat, but the count must not go down.
        EXPECT_GE(e.data()["bytesLoaded"].asNumber(), lastLoaded);
        lastLoaded = e.data()["bytesLoaded"].asNumber();
        lastTotal = e.data()["bytesTotal"].asNumber();
    });
    loader.load(UrlRequest::get(server.url("/zip")));
    ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); }));
    EXPECT_EQ(out.type, UrlLoader::COMPLETE);
    // The last report must reach the full length, so a progress event for the final piece cannot
    // be left out.
    EXPECT_EQ(lastLoaded, 100000);
    EXPECT_EQ(lastTotal, 100000);
    EXPECT_EQ(std::string(loader.bytes().begin(), loader.bytes().end()), body);
}

// The request's size cap: an answer up to it completes, a longer one is refused with kind
// "size" and nothing kept, and an announced length over it is refused before the body comes.
TEST_F(UrlLoaderTest, AnswersLongerThanTheCapAreRefused) {
    const std::string body(1000, 'b');
    server.answer("/exact", {200, body});
    server.answer("/announced", {200, std::string(100000, 'a'), 0, false, 10, true});
    // A request that sets no cap has the default one.
    server.answer("/huge", {200, std::string(UrlLoader::DEFAULT_MAX_BYTES + 1, 'h'), 0, false, 10, true});
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail one of 999. A cap of 0 means
    // the default, not unlimited, which is why /huge fails with it at one byte over.
    struct Case {
        const char* path;
        std::size_t cap;
        std::string event;
    } cases[] = {
        {"/exact", 1000, UrlLoader::COMPLETE},
        {"/exact", 0, UrlLoader::COMPLETE},
        {"/exact", 999, UrlLoader::IO_ERROR},
        {"/announced", 1000, UrlLoader::IO_ERROR},
        {"/huge", 0, UrlLoader::IO_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        UrlLoader loader(client);
        loader.dataFormat = UrlLoader::DataFormat::Binary;
        Outcome out(loader);
        loader.load(UrlRequest::get(server.url(c.path), 0, c.cap));
        ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); }));
        EXPECT_EQ(out.type, c.event);
        if (c.event == UrlLoader::COMPLETE) {
            // Both successful cases ask for /exact, so body is the right length to compare with.
            EXPECT_EQ(loader.bytes().size(), body.size());
        } else {
            EXPECT_EQ(out.data["kind"].asString(), "size");
            EXPECT_TRUE(loader.bytes().empty());
        }
    }
}

// Redirects are followed on the same host and port only: what a request carries never goes to
// another machine, another service or out of https on a redirect.
TEST_F(UrlLoaderTest, RedirectsAreFollowedOnlyOnTheSameHost) {
    // Runs on its own port, so a redirect to it leaves the first service even though the machine
    // is the same.
    LocalHttpServer other;
    other.answer("/x", {200, "elsewhere"});
    const std::string port = std::to_string(server.port());
    server.answer("/final", {200, "here"});
    // The last value is the redirect target. This one is absolute and /see uses a relative one, so
    // both forms are resolved. A 307 repeats the POST with its form, while the 303 turns it into a
    // GET without a body.
    server.answer("/keep", {307, "", 0, false, -1, false, 0, server.url("/final")});
    server.answer("/see", {303, "", 0, false, -1, false, 0, "/final"});
    server.answer("/away", {307, "", 0, false, -1, false, 0, "http://localhost:" + port + "/final"});
    server.answer("/port", {302, "", 0, false, -1, false, 0, other.url("/x")});
    // Points to itself, so only the limit on redirects ends it: the first request plus
    // MAX_REDIRECTS followed ones reach the server.
    server.answer("/loop", {302, "", 0, false, -1, false, 0, "/loop"});
    struct Case {
        const char* path;
        std::string event;
        std::string lastMethod; // of the last request the server saw
        std::size_t requests;
    } cases[] = {
        {"/keep", UrlLoader::COMPLETE, "POST", 2},
        {"/see", UrlLoader::COMPLETE, "GET", 2},
        {"/away", UrlLoader::IO_ERROR, "POST", 1}, // another host name, though the same machine
        {"/port", UrlLoader::IO_ERROR, "POST", 1},
        {"/loop", UrlLoader::IO_ERROR, "GET", 1 + UrlLoader::MAX_REDIRECTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The server keeps its record across cases; without this, /see would count the two
        // requests of /keep as well and find 4.
        server.clearRequests();
        UrlLoader loader(client);
        Outcome out(loader);
        loader.load(UrlRequest::post(server.url(c.path), {{"user_id", "42"}}));
        ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); }));
        EXPECT_EQ(out.type, c.event);
        const auto seen = server.requests();
        ASSERT_EQ(seen.size(), c.requests);
        EXPECT_EQ(seen.back().method, c.lastMethod);
        if (c.event == UrlLoader::COMPLETE) {
            EXPECT_EQ(loader.text(), "here");
            EXPECT_EQ(seen.back().body, c.lastMethod == "POST" ? "user_id=42" : "");
        } else {
            EXPECT_EQ(out.data["kind"].asString(), "redirect");
            // The status reported is that of the redirect answer itself, such as 302 for /port, as
            // its target was never asked.
            EXPECT_GE(out.data["status"].asInt(), 300);
        }
    }
    // This record is not cleared between cases, so the check covers the whole table.
    EXPECT_TRUE(other.requests().empty()) << "nothing reached the other service";

    // Hosts are compared whole and without regard to case, and a missing port means the scheme's
    // default, so A.EXAMPLE:443 equals a.example under https. Going from http to https on the same
    // host is allowed even where the port changes from 8080 to the default 443, but the way back
    // is not. A longer name that merely begins with the host does not match.
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } rules[] = {
        {"https://a.example/x", "https://a.example/y", true},
        {"https://a.example/x", "https://A.EXAMPLE:443/y", true},
        {"http://127.0.0.1:8080/x", "https://127.0.0.1/y", true},
        {"https://a.example/x", "http://a.example/y", false},
        {"https://a.example/x", "https://b.example/y", false},
        {"https://a.example/x", "https://a.example.evil/y", false},
        {"https://a.example/x", "https://a.example:8443/y", false},
        {"http://127.0.0.1:80/x", "http://203.0.113.9/x", false},
        {"https://a.example/x", "ftp://a.example/y", false},
        {"https://a.example/x", "not a url", false},
    };
    for (const auto& r : rules) EXPECT_EQ(UrlLoader::redirectAllowed(r.from, r.to), r.allowed) << r.from << " -> " << r.to;
}

TEST_F(UrlLoaderTest, PostsAnEncodedForm) {
    server.answer("/extra/", {200, "1"});
    UrlLoader loader(client);
    Outcome out(loader);
    UrlRequest r = UrlRequest::post(server.url("/extra/"), {{"event_type", "level"}, {"str1", "a b&c=\"d\""}});
    loader.load(r);
    ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); }));
    // Must hold before the first element is read below.
    ASSERT_EQ(server.requests().size(), 1u);
    const auto req = server.requests()[0];
    EXPECT_EQ(req.method, "POST");
    EXPECT_EQ(req.contentType, "application/x-www-form-urlencoded");
    // Pairs keep their order. The separators inside a value are escaped, & as %26 and = as %3D, so
    // they cannot split it into further fields, and a space becomes %20 rather than a plus sign.
    EXPECT_EQ(req.body, "event_type=level&str1=a%20b%26c%3D%22d%22");
    EXPECT_EQ(loader.text(), "1");
}

TEST_F(UrlLoaderTest, PeersThatDoNotAnswerInTimeAreNetworkErrors) {
    server.answer("/never", {.status = 200, .body = "", .delayMs = 0, .neverAnswer = true});
    server.answer("/slow", {.status = 200, .body = "late", .delayMs = 2000, .neverAnswer = false});
    for (const char* path : {"/never", "/slow"}) {
        UrlLoader loader(client);
        Outcome out(loader);
        // The limit of 0.2 is far below the 2000 ms that /slow waits, so both paths run out of
        // time, one with an answer still due and one with none at all.
        UrlRequest r = UrlRequest::get(server.url(path), 0.2);
        loader.load(r);
        ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); })) << path;
        EXPECT_EQ(out.type, UrlLoader::IO_ERROR) << path;
        EXPECT_EQ(out.data["kind"].asString(), "network");
    }
}

TEST_F(UrlLoaderTest, RefusedConnectionAndForeignSchemes) {
    LocalHttpServer closed;
    const std::string deadUrl = closed.url("/x");
    // Starting a server and stopping it again yields a port with no listener, so the connection is
    // refused.
    closed.stop();
    struct Case {
        std::string url;
        std::string event;
    } cases[] = {
        {deadUrl, UrlLoader::IO_ERROR},
        {"file:///etc/passwd", UrlLoader::SECURITY_ERROR},
        {"ftp://127.0.0.1/x", UrlLoader::SECURITY_ERROR},
    };
    for (const Case& c : cases) {
        UrlLoader loader(client);
        Outcome out(loader);
        loader.load(UrlRequest::get(c.url));
        // Listeners are in place before load, so this wait works whether the event is raised
        // inside load or later from the queue.
        ASSERT_TRUE(drainUntil(queue, [&] { return !out.type.empty(); })) << c.url;
        EXPECT_EQ(out.type, c.event) << c.url;
        EXPECT_TRUE(loader.text().empty());
    }
}

TEST_F(UrlLoaderTest, AbandonedRequestSendsNothing) {
    server.answer("/slow", {.status = 200, .body = "late", .delayMs = 100, .neverAnswer = false});
    UrlLoader loader(client);
    Outcome out(loader);
    loader.load(UrlRequest::get(server.url("/slow")));
    queue.drain();
    // Closes while the answer is still held back by its 100 ms delay. The client must drop the
    // request at once, without waiting for that answer.
    loader.close();
    EXPECT_EQ(client.activeCount(), 0u);
    {
        // A second loader on the same path shows the answer did come; the first stayed silent.
        UrlLoader other(client);
        Outcome done(other);
        other.load(UrlRequest::get(server.url("/slow")));
        ASSERT_TRUE(drainUntil(queue, [&] { return !done.type.empty(); }));
    }
    // Checks the full list and not just type, so a late status or progress report fails the test
    // too.
    EXPECT_TRUE(out.all.empty());
}

TEST_F(UrlLoaderTest, CloseFromTheStatusListenerEndsTheReports) {
    server.answer("/a", {200, "x"});
    UrlLoader loader(client);
    Outcome out(loader);
    // The status event comes just before the outcome, so closing here falls between the two and
    // must hold back COMPLETE.
    loader.addEventListener(UrlLoader::HTTP_STATUS, [&](const Event&) { loader.close(); });
    loader.load(UrlRequest::get(server.url("/a")));
    // Waits on the full list because type is expected to stay empty.
    ASSERT_TRUE(drainUntil(queue, [&] { return !out.all.empty() && out.all.back() == UrlLoader::HTTP_STATUS; }));
    // Gives a COMPLETE left in the queue the chance to arrive and fail the check below.
    queue.drain();
    EXPECT_TRUE(out.type.empty());
}

TEST(UrlRequest, FormEncoding) {
    struct Case {
        UrlRequest::Form form;
        std::string encoded;
    } cases[] = {
        {{}, ""},
        {{{"a", "1"}}, "a=1"},
        {{{"a", ""}, {"b", "x y"}}, "a=&b=x%20y"},
        {{{"k", "-._~"}, {"u", "\xC3\xA9+/"}}, "k=-._~&u=%C3%A9%2B%2F"},
    };
    // An empty value keeps its equals sign, as in a=. The characters - . _ ~ pass unchanged, and a
    // character outside ASCII is escaped byte by byte: the two UTF-8 bytes C3 A9 become %C3%A9.
    for (const Case& c : cases) EXPECT_EQ(UrlRequest::encodeForm(c.form), c.encoded);
}

} // namespace
} // namespace wsp
