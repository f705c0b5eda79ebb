// The services program's advert endpoint: the videos of its folder one a request, in turn by
// name, leaving out hidden, empty and other files; nothing to hand out is a 404.
#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServicesServer.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

using services::ServicesServer;

TEST(AdvertFolder, HandsOutTheFolderVideosInTurnAndSaysWhenItHasNone) {
    testing::TempFolder tmp;
    const std::filesystem::path ads = tmp.path() / "ads";
    std::filesystem::create_directories(ads);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"b.mp4", "second"}, {"a.mp4", "first"}, {".hidden.mp4", "hidden"}, {"notes.txt", "no video"}, {"empty.mp4", ""}};
    for (const auto& [name, content] : files) std::ofstream(ads / name) << content;

    ServicesServer server;
    server.setAdvertFolder(ads);
    std::string error;
    ASSERT_TRUE(server.start(tmp.path() / "state", 0, &error)) << error;
    httplib::Client client("127.0.0.1", server.port());
    for (const char* expected : {"first", "second", "first"}) {
        const auto res = client.Get(ServicesServer::ADS_PATH);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, expected);
        EXPECT_EQ(res->get_header_value("Content-Type"), "video/mp4");
    }
    for (const char* name : {"a.mp4", "b.mp4"}) std::filesystem::remove(ads / name);
    const auto none = client.Get(ServicesServer::ADS_PATH);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 404) << "only files that are no advert are left";

    // A program started without an advert folder has none either.
    ServicesServer bare;
    ASSERT_TRUE(bare.start(tmp.path() / "bare", 0, &error)) << error;
    httplib::Client bareClient("127.0.0.1", bare.port());
    const auto res = bareClient.Get(ServicesServer::ADS_PATH);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
}

} // namespace
} // namespace wsp
