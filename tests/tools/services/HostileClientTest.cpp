#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ServicesServer.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

using services::ServicesServer;
constexpr const char* FORM = "application/x-www-form-urlencoded";

struct Running {
    testing::TempFolder state;
    ServicesServer server;
    Running() {
        std::string error;
        started = server.start(state.path(), 0, &error);
        EXPECT_TRUE(started) << error;
    }
    httplib::Client client() { return httplib::Client("127.0.0.1", server.port()); }
    bool started = false;
};

// What a listing answers: its status and, when 200, the parsed page.
std::pair<int, nlohmann::json> list(Running& r, const std::string& path) {
    const auto res = r.client().Get(path);
    if (!res) return {0, nullptr};
    return {res->status, res->status == 200 ? nlohmann::json::parse(res->body, nullptr, false) : nlohmann::json()};
}

// Input that is no UTF-8 is refused at the door, and a stored one (written by an older program)
// breaks no listing.
TEST(HostileClient, TextThatIsNoUtf8IsRefusedAndStoredRowsBreakNoListing) {
    Running r;
    ASSERT_TRUE(r.started);
    struct Case {
        const char* path;
        const char* body;
    };
    const Case refused[] = {
        {"/statistics/extra/", "n%FF=1&record_key=k1"},          // a name
        {"/statistics/extra/", "n=%C3%28&record_key=k2"},        // a value
        {"/statistics/extra/", "n=1&record_key=%ED%A0%80"},      // a surrogate as the key
        {"/request/", "user_id=%C0%AF&platform=desktop&data="},  // an overlong removal user
        {"/bug/", "user_message=%FE&user_id=1"},
    };
    for (const Case& c : refused) {
        const auto res = r.client().Post(c.path, c.body, FORM);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, 400) << c.path << " " << c.body;
    }
    EXPECT_EQ(r.client().Post("/statistics/extra/", "text=caf%C3%A9%20%E2%9C%93&record_key=ok", FORM)->status, 200);
    EXPECT_EQ(r.server.records().count(), 1u);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((r.state.path() / "collector.db").c_str(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 2000);
        const char* rows = "INSERT INTO records (record_key, type, fields) VALUES (CAST(X'6BFF' AS TEXT), 'extra', 'not json');"
                           "INSERT INTO records (record_key, type, fields) VALUES ('k9', 'extra', CAST(X'7B2261223A2280227D' AS TEXT));"
                           "INSERT INTO removals (user_id) VALUES (CAST(X'31FE' AS TEXT));"
                           "INSERT INTO reports (fields) VALUES (CAST(X'FF' AS TEXT));";
        ASSERT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    for (const char* path : {"/records", "/removals", "/reports"}) {
        const auto [status, page] = list(r, path);
        EXPECT_EQ(status, 200) << path;
        EXPECT_FALSE(page.is_discarded()) << path << " answers JSON";
    }
    const auto [status, page] = list(r, "/records");
    ASSERT_EQ(page["records"].size(), 3u);
    EXPECT_EQ(page["records"][0]["fields"]["text"], "caf\xC3\xA9 \xE2\x9C\x93");
    EXPECT_EQ(page["records"][1]["fields"], "not json");
}

// Each route takes a body up to its limit; a longer one is refused with 413 before it is read,
// one without a length with 411; nothing of them is stored.
TEST(HostileClient, BodiesBeyondTheirRoutesLimitAreRefused) {
    Running r;
    ASSERT_TRUE(r.started);
    struct Case {
        std::string path;
        std::size_t bytes;
        int status;
    };
    const Case cases[] = {
        {"/statistics/extra/", 30 * 1024, 200},
        {"/statistics/extra/", ServicesServer::RECORD_MAX_BYTES + 1, 413},
        {"/request/", ServicesServer::REMOVAL_MAX_BYTES + 1, 413},
        {"/bug/", 200 * 1024, 200},
        {"/bug/", ServicesServer::REPORT_MAX_BYTES + 1, 413},
        {"/store/purchase", ServicesServer::OTHER_MAX_BYTES + 1, 413},
        {"/statistics/extra/", 100u * 1024 * 1024, 413},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string head = "record_key=k" + std::to_string(++n) + "&user_id=1&text=";
        const std::string body = head + std::string(c.bytes > head.size() ? c.bytes - head.size() : 0, 'a');
        // Not as a form: the HTTP library refuses forms over 8 KiB itself, any other body it keeps whole.
        const auto res = r.client().Post(c.path, body, "text/plain");
        ASSERT_TRUE(res) << c.path << " " << c.bytes;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.bytes;
    }
    EXPECT_EQ(r.server.records().count(), 1u);
    // A chunked body has no length to judge by.
    httplib::Client client = r.client();
    const auto chunked = client.Post(
        "/statistics/extra/", [](size_t, httplib::DataSink& sink) {
            sink.write("record_key=c&n=1", 16);
            sink.done();
            return true;
        },
        FORM);
    ASSERT_TRUE(chunked);
    EXPECT_EQ(chunked->status, 411);
    EXPECT_EQ(r.server.records().count(), 1u);
}

// Listings go page by page, oldest first, each page telling where the next begins.
TEST(HostileClient, ListingsArePaged) {
    Running r;
    ASSERT_TRUE(r.started);
    for (int i = 1; i <= 5; ++i) {
        const std::string body = "n=" + std::to_string(i) + "&record_key=k" + std::to_string(i);
        ASSERT_EQ(r.client().Post("/statistics/extra/", body, FORM)->status, 200);
        ASSERT_EQ(r.client().Post("/bug/", body, FORM)->status, 200);
    }
    for (const char* name : {"records", "reports"}) {
        std::vector<std::string> seen;
        long long after = 0;
        for (int pages = 0; pages < 10; ++pages) {
            const auto [status, page] = list(r, "/" + std::string(name) + "?after=" + std::to_string(after) + "&limit=2");
            ASSERT_EQ(status, 200) << name;
            EXPECT_LE(page[name].size(), 2u) << name;
            for (const auto& item : page[name]) {
                seen.push_back(std::string(name) == "records" ? item["fields"]["n"].get<std::string>() : item["n"].get<std::string>());
            }
            if (!page.contains("next")) break;
            after = page["next"].get<long long>();
        }
        EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3", "4", "5"})) << name;
    }
    const auto [status, all] = list(r, "/records");
    EXPECT_EQ(all["records"].size(), 5u);
    EXPECT_FALSE(all.contains("next"));
    for (const char* bad : {"/records?limit=x", "/records?after=-1", "/removals?after=1e3"}) {
        EXPECT_EQ(list(r, bad).first, 400) << bad;
    }
}

// Fifty clients that open a connection and send half a request leave every service answering.
TEST(HostileClient, SlowClientsDoNotTakeTheServiceAway) {
    Running r;
    ASSERT_TRUE(r.started);
    std::vector<int> slow;
    for (int i = 0; i < 50; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(r.server.port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const std::string part = "POST /statistics/extra/ HTTP/1.1\r\nHost: x\r\n";
        ASSERT_EQ(::send(fd, part.data(), part.size(), MSG_NOSIGNAL), static_cast<ssize_t>(part.size()));
        slow.push_back(fd);
    }
    // The slow ones hold their connections for the read time-out; the others are answered before it.
    httplib::Client client = r.client();
    client.set_connection_timeout(ServicesServer::READ_TIMEOUT_SECONDS - 2);
    client.set_read_timeout(ServicesServer::READ_TIMEOUT_SECONDS - 2);
    for (const char* path : {"/versions/version", "/records", "/wpd_pp_tou"}) {
        const auto res = client.Get(path);
        ASSERT_TRUE(res) << path << " is unreachable";
        EXPECT_EQ(res->status, 200) << path;
    }
    EXPECT_EQ(client.Post("/statistics/extra/", "n=1&record_key=fast", FORM)->status, 200);
    for (int fd : slow) ::close(fd);
}

TEST(HostileClient, TheStateFilesAreTheOwnersOnly) {
    Running r;
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.client().Post("/statistics/extra/", "n=1&record_key=k", FORM)->status, 200);
    for (const char* name : {"collector.db", "collector.db-wal", "store.db"}) {
        struct stat st {};
        const std::string file = (r.state.path() / name).string();
        if (::stat(file.c_str(), &st) != 0) continue; // a side file SQLite has not made
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

} // namespace
} // namespace wsp
