/*
 * Runs the soft updater against a local HTTP server and checks that an update is either installed
 * whole or leaves the previous one untouched, with one callback in both cases. SetUp lays out an
 * app and an installed update of version 1, offer() publishes a description with its zip, and
 * checkAndWait() runs the check to its end. expectPreviousUpdateKept() is the common verdict for
 * the failures. The callback count, limits, config and storage belong to the fixture, so a test
 * that loops over cases must reset them each time. The successful case goes on to read the new
 * files through the state resolver and the asset loader.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "core/assets/DesktopAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "data/state/DesktopStateResolver.h"
#include "data/support/ContentServer.h"
#include "data/update/DesktopSoftUpdater.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"
#include "platform/zip/Crc32.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::LocalHttpServer;
using testing::TempFolder;

// Gives the checksum as lower-case hex without leading zeros: 0x00ab12cd becomes "ab12cd". Eight
// digits are the most a 32-bit value needs, and the ninth byte of the buffer holds the closing
// null.
std::string crcText(const std::string& bytes) {
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%x",
                  static_cast<unsigned>(Crc32::checkSum(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                                  bytes.size()))));
    return buffer;
}

// Also replaces a file that exists, which SetUp needs when the failure test calls it again for
// every case.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    Files::writeAtomically(file, text);
}

class SoftUpdate : public ::testing::Test {
public:
    // The stored client version equals the default of make(); with another one the updater would
    // drop the installed update as soon as it is built. The "from" values tell which copy of
    // main_config.json was read, and the state versions do the same: 200 for the app, 201 for
    // update 1, 250 for the good zip.
    void SetUp() override {
        writeFile(app / "data/state", R"({"version":200})");
        writeFile(app / "data/main_config.json", R"({"from":"app"})");
        writeFile(app / "data/split_config.json", R"({})");
        // An update of version 1 is installed.
        writeFile(storage / "soft_update/state", R"({"version":201})");
        writeFile(storage / "soft_update/data/main_config.json", R"({"from":"update 1"})");
        config.set("client_version", "1.0");
        config.set("soft_update_version", 1);
    }

    // Building the updater already compares the client version and may delete the installed
    // update, so config, files and limits must be ready before this call. An empty `checkUpdate`
    // leaves the unpacked data without a check by the test.
    std::unique_ptr<DesktopSoftUpdater> make(std::string base, std::string version = "1.0",
                                             std::function<std::string(const fs::path&)> checkUpdate = {}) {
        return std::make_unique<DesktopSoftUpdater>(DesktopSoftUpdater::Services{
            scheduler, queue, http, config, storage, std::move(base), std::move(version), nullptr,
            [this](int v) { installedVersions.push_back(v); }, std::move(checkUpdate), limits});
    }
    // Serves a description and its zip under the client version's folder.
    void offer(double version, const std::string& zip, std::string crc) {
        // std::to_string writes a double with six decimals, so version 2 is sent as 2.000000 and
        // must still be stored as the integer 2. The file name is relative: the zip is served from
        // the same folder as the description.
        server.answer("/updates/1.0/update.json",
                      {200, R"({"version":)" + std::to_string(version) + R"(,"crc32":")" + crc + R"(","file":"u.zip"})"});
        server.answer("/updates/1.0/u.zip", {200, zip});
    }
    // Holds a state and main_config.json but no split_config.json, which only the app has.
    std::string goodZip() {
        return test::makeZip(tmp / "scratch.zip",
                             {{"state", R"({"version":250})"}, {"data/main_config.json", R"({"from":"update 2"})"}});
    }
    // Checks once and runs until the callback, then a little longer to catch a second call.
    void checkAndWait(DesktopSoftUpdater& updater) {
        updater.check([this] { ++callbacks; });
        // A failed ASSERT leaves this helper and not the test that called it, so the expectations
        // after the call still run.
        ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return callbacks > 0; }));
        test::advance(queue, scheduler, 6);
    }
    // Files, stored version and callbacks are checked together, because an update swapped in
    // halfway could leave one of them right and another wrong. It expects exactly one callback, so
    // the count must be zero before the check starts.
    void expectPreviousUpdateKept() {
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(Files::readText(storage / "soft_update/data/main_config.json"), R"({"from":"update 1"})");
        EXPECT_EQ(Files::readText(storage / "soft_update/state"), R"({"version":201})");
        EXPECT_EQ(config.get("soft_update_version").asInt(), 1);
        EXPECT_FALSE(Files::exists(storage / DesktopSoftUpdater::UNPACK_FOLDER));
        EXPECT_TRUE(installedVersions.empty());
    }

    // The paths are built from tmp and the client from the queue, so these must be declared first.
    // Destruction runs backwards and removes the folder last.
    TempFolder tmp;
    fs::path app = tmp / "app";
    fs::path storage = tmp / "storage";
    Scheduler scheduler;
    MainThreadQueue queue;
    HttpClient http{queue};
    LocalHttpServer server;
    KeyValueStore config{tmp / "storage", "WPDConfig"};
    // A count and not a flag, since a failure that reports twice is one of the things looked for.
    int callbacks = 0;
    std::vector<int> installedVersions;
    SoftUpdateLimits limits;
};

TEST_F(SoftUpdate, ANewerUpdateIsVerifiedSwappedInAndReadByTheLoaderAndTheResolver) {
    const std::string zip = goodZip();
    // Leading zeros and capitals in the description do not matter.
    std::string crc = "00" + crcText(zip);
    // The cast matters: std::toupper is defined only for EOF and values that fit an unsigned char.
    // Digits stay as they are.
    for (char& c : crc) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    offer(2, zip, crc);
    auto updater = make(server.url("/updates/"));
    checkAndWait(*updater);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(config.get("soft_update_version").asInt(), 2);
    EXPECT_EQ(installedVersions, std::vector<int>({2}));
    // The downloaded zip stays in its folder after the install, at full length; only the two
    // working folders checked next must be gone.
    EXPECT_EQ(Files::readBytes(storage / "softupdate_zips/soft_update.zip").size(), zip.size());
    EXPECT_FALSE(Files::exists(storage / DesktopSoftUpdater::UNPACK_FOLDER));
    EXPECT_FALSE(Files::exists(storage / DesktopSoftUpdater::RETIRED_FOLDER));

    DesktopStateResolver resolver(Folders(app, storage));
    // Update 2 and the app both have a state, and the one of the update is chosen.
    EXPECT_EQ(resolver.baseStatePath(), storage / "soft_update/state");
    bool resolved = false;
    resolver.resolveState(nullptr, [&] { resolved = true; }, nullptr, nullptr);
    // No frame has run since the call, so the resolver has to finish within it. It leaves the
    // chosen state in storage, with the 250 of the zip.
    ASSERT_TRUE(resolved);
    EXPECT_EQ(Value::parseJson(Files::readText(storage / "state"))["version"].asInt(), 250);

    DesktopAssetLoader loader(scheduler, nullptr, Folders(app, storage));
    bool complete = false;
    loader.addEventListener(LoaderEvent::LOADING_COMPLETE, [&](const Event&) { complete = true; });
    loader.init();
    // At most 60 frames, one second of scheduler time, so a load that never completes fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 && !complete; ++i) scheduler.advanceTime(1.0 / 60);
    ASSERT_TRUE(complete);
    EXPECT_EQ((*loader.getObject("main_config"))["from"].asString(), "update 2");
}

TEST_F(SoftUpdate, AnUpdateWhoseDataIsRefusedIsNotInstalled) {
    const std::string zip = goodZip();
    // The checksum is right, so the update gets past that test and reaches the data check.
    offer(2, zip, crcText(zip));
    fs::path checked;
    auto updater = make(server.url("/updates/"), "1.0", [&](const fs::path& unpacked) {
        checked = unpacked;
        // The check reads the complete unpacked update, before anything is swapped.
        EXPECT_EQ(Files::readText(unpacked / "data/main_config.json"), R"({"from":"update 2"})");
        EXPECT_EQ(Files::readText(storage / "soft_update/data/main_config.json"), R"({"from":"update 1"})");
        return std::string("quest \"q\": parent \"p\" does not exist");
    });
    checkAndWait(*updater);
    // Shows that the data check really ran. An earlier failure, such as a bad download, would
    // leave `checked` empty and still pass the expectations that follow.
    EXPECT_EQ(checked, storage / DesktopSoftUpdater::UNPACK_FOLDER);
    expectPreviousUpdateKept();
}

// Every failure ends the check once and leaves the installed update as it was.
TEST_F(SoftUpdate, FailuresKeepThePreviousUpdateAndCallBackOnce) {
    struct Case {
        const char* name;
        std::function<std::string(SoftUpdate&)> arrange; // returns the base address
    };
    // Each function runs after the fixture is reset and before the updater is built, so it can
    // change the limits as well as the server's answers. Most give a correct checksum, which
    // leaves the named fault as the one thing that can stop the update.
    const Case cases[] = {
        {"wrong crc", [](SoftUpdate& t) {
             t.offer(2, t.goodZip(), "deadbeef");
             return t.server.url("/updates/");
         }},
        {"no crc", [](SoftUpdate& t) {
             t.offer(2, t.goodZip(), "");
             return t.server.url("/updates/");
         }},
        {"server stops mid-download", [](SoftUpdate& t) {
             const std::string zip = t.goodZip();
             t.offer(2, zip, crcText(zip));
             t.server.answer("/updates/1.0/u.zip", {200, zip, 0, false, static_cast<int>(zip.size() / 2)});
             return t.server.url("/updates/");
         }},
        {"no network", [](SoftUpdate&) {
             LocalHttpServer closed;
             // The address is taken while the server runs and the server is then stopped, so the
             // updater connects to a port where it no longer listens.
             const std::string url = closed.url("/updates/");
             closed.stop();
             return url;
         }},
        {"zip entry climbing out", [](SoftUpdate& t) {
             // The good entry comes first, so a zip unpacked straight over the installed update
             // would show as "evil" in main_config.json.
             const std::string zip = test::makeZip(t.tmp / "s.zip", {{"data/main_config.json", R"({"from":"evil"})"},
                                                                     {"../escaped.txt", "out"}});
             t.offer(2, zip, crcText(zip));
             return t.server.url("/updates/");
         }},
        {"second entry damaged after the first was unpacked", [](SoftUpdate& t) {
             std::string zip = test::makeZip(t.tmp / "s.zip", {{"data/main_config.json", R"({"from":"half"})"},
                                                               {"state", "DAMAGED-ENTRY-CONTENT"}}, true);
             // The entries are stored uncompressed, so the text can be found in the zip and one
             // letter changed. That breaks the entry's own checksum, while the checksum offered
             // below is taken after the damage and matches the whole file. The fault therefore
             // shows only when the second entry is unpacked.
             zip[zip.find("DAMAGED-ENTRY-CONTENT")] = 'X';
             t.offer(2, zip, crcText(zip));
             return t.server.url("/updates/");
         }},
        {"not a zip", [](SoftUpdate& t) {
             const std::string junk = "this is no zip at all";
             // The checksum matches the junk, so it is refused for not being a zip and not for its
             // checksum.
             t.offer(2, junk, crcText(junk));
             return t.server.url("/updates/");
         }},
        {"description not json", [](SoftUpdate& t) {
             t.server.answer("/updates/1.0/update.json", {200, "{\"version\":"});
             return t.server.url("/updates/");
         }},
        {"error status", [](SoftUpdate& t) {
             t.server.answer("/updates/1.0/update.json", {500, "no"});
             return t.server.url("/updates/");
         }},
        {"zip longer than its cap", [](SoftUpdate& t) {
             const std::string zip = t.goodZip();
             t.offer(2, zip, crcText(zip));
             // One byte below the real size, so the cap is broken by the smallest amount.
             t.limits.maxZipBytes = zip.size() - 1;
             return t.server.url("/updates/");
         }},
        {"zip bomb: a small zip that unpacks to more than the cap", [](SoftUpdate& t) {
             const std::string zip = test::makeZip(t.tmp / "s.zip", {{"data/main_config.json", R"({"from":"bomb"})"},
                                                                     {"zeros", std::string(4 << 20, '\0')}});
             t.offer(2, zip, crcText(zip));
             // 1 MiB, against an entry of 4 MiB of zeros that travels as a small zip.
             t.limits.maxUnpackedBytes = 1 << 20;
             return t.server.url("/updates/");
         }},
        {"zip of too many entries", [](SoftUpdate& t) {
             std::vector<std::pair<std::string, std::string>> entries;
             for (int i = 0; i < 30; ++i) entries.emplace_back("data/f" + std::to_string(i), "x");
             const std::string zip = test::makeZip(t.tmp / "s.zip", entries);
             t.offer(2, zip, crcText(zip));
             // The zip has 30 entries, so it breaks this cap while its size stays small.
             t.limits.maxEntries = 20;
             return t.server.url("/updates/");
         }},
        {"description longer than its cap", [](SoftUpdate& t) {
             const std::string zip = t.goodZip();
             t.offer(2, zip, crcText(zip));
             // The description is longer than ten bytes, so the check ends there although the zip
             // on offer is good.
             t.limits.maxDescriptionBytes = 10;
             return t.server.url("/updates/");
         }},
        {"same version", [](SoftUpdate& t) {
             const std::string zip = t.goodZip();
             // Version 1 is the one installed, and an equal version is not newer.
             t.offer(1, zip, crcText(zip));
             return t.server.url("/updates/");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework calls SetUp once for the whole test, so each later case has to lay out the
        // installed update again.
        SetUp();
        // checkAndWait() stops as soon as the count is above zero; a count left from the case
        // before would end the wait at once.
        callbacks = 0;
        limits = {};
        const std::string base = c.arrange(*this);
        auto updater = make(base);
        checkAndWait(*updater);
        expectPreviousUpdateKept();
        EXPECT_FALSE(Files::exists(tmp / "escaped.txt"));
        EXPECT_FALSE(Files::exists(storage / "escaped.txt"));
    }
}

TEST_F(SoftUpdate, ASilentZipDownloadTimesOutIntoTheErrorPath) {
    const std::string zip = goodZip();
    offer(2, zip, crcText(zip));
    // Replaces the zip answer that offer() set: ten bytes of the body are sent and the connection
    // is then left silent.
    server.answer("/updates/1.0/u.zip", {200, zip, 0, false, 10, true});
    auto updater = make(server.url("/updates/"));
    updater->check([this] { ++callbacks; });
    // The description arrives, then ten bytes of the zip, then nothing.
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return server.requests().size() == 2; }));
    // Up to here only the queue was drained, so the scheduler's clock has not moved. This stops
    // one second short of the time-out and the next advance goes one second beyond it.
    test::advance(queue, scheduler, DesktopSoftUpdater::ZIP_INACTIVITY_TIMEOUT - 1);
    EXPECT_EQ(callbacks, 0) << "a slow download is not cut off early";
    test::advance(queue, scheduler, 2);
    expectPreviousUpdateKept();
}

// A byte now and then re-arms the inactivity time-out but not the total deadline.
TEST_F(SoftUpdate, ATricklingZipDownloadMeetsTheTotalDeadlineWithOneCallback) {
    const std::string zip = goodZip();
    offer(2, zip, crcText(zip));
    server.answer("/updates/1.0/u.zip", {200, zip, 0, false, -1, false, 5});
    limits.zipDeadlineSeconds = 40; // beyond the inactivity time-out: only bytes keep it alive
    auto updater = make(server.url("/updates/"));
    updater->check([this] { ++callbacks; });
    ASSERT_TRUE(testing::drainUntil(queue, [&] { return server.requests().size() == 2; }));
    // Each frame of the scheduler waits for the server's next byte, so bytes keep coming
    // within every inactivity period.
    auto frames = [&](double seconds) {
        // Stops at the first callback, so the time run here does not go far past the moment the
        // check ended.
        for (double t = 0; t < seconds && callbacks == 0; t += 0.5) {
            // The condition is never true, so this drains for the full 6 ms of real time in each
            // half second of scheduler time. The 39 seconds below take 78 rounds, about half a
            // real second.
            testing::drainUntil(queue, [] { return false; }, std::chrono::milliseconds(6));
            scheduler.advanceTime(0.5);
        }
    };
    frames(limits.zipDeadlineSeconds - 1);
    EXPECT_EQ(callbacks, 0) << "bytes still arrive and the deadline has not come";
    // Goes from 39 to 41 seconds, past the deadline of 40, while bytes are still arriving.
    frames(2);
    expectPreviousUpdateKept();
    server.stop();
    // Runs past a whole inactivity period after the end, so a time-out still armed for the dead
    // download would show as a second callback.
    test::advance(queue, scheduler, DesktopSoftUpdater::ZIP_INACTIVITY_TIMEOUT + 1);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(SoftUpdate, ADescriptionAfterFiveSecondsIsIgnored) {
    // The server holds this answer back. Its version 9 is newer than the installed 1, so a
    // description taken late would not be dismissed as old.
    server.answer("/updates/1.0/update.json", {200, R"({"version":9,"crc32":"0","file":"u.zip"})", 0, true});
    auto updater = make(server.url("/updates/"));
    updater->check([this] { ++callbacks; });
    test::advance(queue, scheduler, 4.9);
    EXPECT_EQ(callbacks, 0);
    // Moves from 4.9 to 5.1 seconds, across the five-second limit.
    test::advance(queue, scheduler, 0.2);
    EXPECT_EQ(callbacks, 1);
    // Stopping the server ends the held request. Whatever reaches the queue from it in the next
    // second must not cause another callback.
    server.stop();
    test::advance(queue, scheduler, 1);
    expectPreviousUpdateKept();
}

TEST_F(SoftUpdate, ANewClientVersionDropsTheInstalledUpdateBeforeAnyRequest) {
    // Building the updater is enough: check() is not called here. The stored client version is 1.0
    // and this one is 1.1, so the installed update goes, the new client version is stored and the
    // update version returns to 0.
    auto updater = make("http://127.0.0.1:1/", "1.1");
    EXPECT_FALSE(Files::exists(storage / "soft_update"));
    EXPECT_EQ(config.get("client_version").asString(), "1.1");
    EXPECT_EQ(config.get("soft_update_version").asInt(), 0);
    EXPECT_TRUE(Files::isDirectory(storage / "softupdate_zips"));
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
} // namespace wsp
