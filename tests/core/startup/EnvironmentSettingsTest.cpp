/*
 * Checks how a run's settings are read and used: which server addresses are accepted, how a JSON
 * file is laid over the existing settings, and how the root model passes the result on. Problems
 * in single entries are gathered as notes while the rest still applies, whereas an unreadable file
 * makes the whole read fail with an error text. The last test follows a split group from the model
 * to the level addresses it changes.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/SplitData.h"
#include "core/SystemData.h"
#include "core/environment/EnvironmentSettings.h"
#include "core/PlainModel.h"
#include "core/registry/ModelRegistry.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

// Deriving from the access level gives the test modelKey(), whose result processSplit takes as its
// first argument.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

TEST(EnvironmentSettings, AddressesAreHttpsOrPlainHttpToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://collector.example/stats/", true}, {"HTTPS://Collector.example/", true},
        {"http://127.0.0.1:8123/stats/", true},     {"http://127.4.5.6/", true},
        {"http://localhost:99/x", true},            {"http://[::1]:8080/", true},
        {"http://collector.example/stats/", false}, {"http://127.0.0.1.evil.example/", false},
        {"http://user@127.0.0.1/", false},          {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},              {"https://", false},
        {"127.0.0.1:80/", false},                   {"http://10.0.0.1/", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(EnvironmentSettings::acceptableAddress(url), ok) << url;
}

TEST(EnvironmentSettings, AFileSetsKnownNamesAndSkipsTheRestWithANote) {
    EnvironmentSettings base;
    base.privacyPolicyLink = "https://legal.example/#privacy";
    // Set beforehand so that the empty result below shows a refused address clearing the old
    // value, not keeping it.
    base.bugsServerURL = "https://bugs.example/bug/";
    std::vector<std::string> notes;
    base.apply(Value::parseJson(R"({"statisticsServerURL":"http://127.0.0.1:9000/stats/",
                                    "bugsServerURL":"http://bugs.example/bug/",
                                    "platformAppID":"4242",
                                    "GoogleApiAvailability":false,
                                    "serverForCheckTimeUrl":7,
                                    "colour":"red"})"),
               notes);
    EXPECT_EQ(base.statisticsServerURL, "http://127.0.0.1:9000/stats/");
    EXPECT_EQ(base.bugsServerURL, "") << "a refused address switches its service off";
    EXPECT_EQ(base.platformAppID, "4242");
    EXPECT_FALSE(base.GoogleApiAvailability);
    EXPECT_EQ(base.privacyPolicyLink, "https://legal.example/#privacy") << "left out: kept";
    EXPECT_EQ(base.platform, "desktop");
    // One note each for the refused address, the number where text is expected and the unknown
    // name; accepted entries leave none.
    ASSERT_EQ(notes.size(), 3u);
    for (const char* name : {"bugsServerURL", "serverForCheckTimeUrl", "colour"}) {
        bool found = false;
        for (const auto& n : notes) found = found || n.find(name) != std::string::npos;
        EXPECT_TRUE(found) << name;
    }
}

TEST(EnvironmentSettings, AFileThatIsNoJsonObjectIsOneLineOfError) {
    testing::TempFolder folder;
    const std::pair<const char*, const char*> cases[] = {
        {"[1,2]", "no JSON object"}, {"{\"a\":\n", "no JSON"}, {"\"text\"", "no JSON object"}};
    for (const auto& [text, why] : cases) {
        const auto file = folder.path() / "settings.json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // readFile opens the file.
        std::ofstream(file) << text;
        std::vector<std::string> notes;
        std::string error;
        EXPECT_FALSE(EnvironmentSettings::readFile(file.string(), {}, notes, &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
    std::string error;
    std::vector<std::string> notes;
    EXPECT_FALSE(EnvironmentSettings::readFile((folder.path() / "none.json").string(), {}, notes, &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

TEST(EnvironmentSettings, TheRootModelCarriesTheRunsSettings) {
    EnvironmentSettings s;
    s.platformAppID = "77";
    const ModelRegistry models = test::plainRootModels();
    SystemData root(&models, s);
    EXPECT_EQ(root.environment().settings().platformAppID, "77");
}

TEST(EnvironmentURLs, ALevelGetsItsSplitFolderOnlyWhenTheGroupListsExactlyIt) {
    ModelRegistry registry([](ModelRegistry& r) {
        test::fillRootModels(r);
        r.setModel<SplitData>("split_data");
    });
    SystemData root(&registry);
    root.environment().readExternal(Value::parseJson(R"({"urls":{"levels":"data/levels/"}})"));
    EXPECT_EQ(root.environment().urls().getLevelURL("level_12"), "data/levels/level_12") << "no group yet";
    // With "5", which is among the ids of group b, the folder "b/" is inserted for level_12, the
    // one level the group lists.
    root.processSplit(Writer::key(), Value::parseJson(R"({"b":{"ids":[0,1,2,3,4,5,6,7,8,9],"levels":["level_12"]}})"), "5");
    EXPECT_EQ(root.environment().urls().getLevelURL("level_12"), "data/levels/b/level_12");
    EXPECT_EQ(root.environment().urls().getLevelURL("level_13"), "data/levels/level_13");
    EXPECT_EQ(root.environment().urls().getLevelURL("level_1"), "data/levels/level_1") << "a prefix of a listed ident";
}

} // namespace
} // namespace wsp
