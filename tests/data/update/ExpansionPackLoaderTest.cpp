/*
 * Runs the expansion pack loader against a local HTTP server, a scripted dialog service and a
 * temporary folder, from reading the pack list to fetching, installing, retrying and refusing
 * packs. The fixture writes the pack list before the test body, and make() then builds a loader
 * over the shared config, storage and limits. Downloads and timers progress while a test pumps the
 * queue and the scheduler through runFrames or advance. Since the server, dialogs and config live
 * as long as the fixture, tests that loop over cases compare counts with the ones startFetch took
 * beforehand, and put the installed state back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/IProgressController.h"
#include "core/assets/DesktopAssetLoader.h"
#include "core/events/LoaderEvent.h"
#include "data/support/ContentServer.h"
#include "data/update/DesktopExpansionPackLoader.h"
#include "platform/native/DialogService.h"
#include "platform/net/HttpClient.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/testsupport/Drain.h"
#include "platform/testsupport/LocalHttpServer.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::LocalHttpServer;
using testing::TempFolder;

// Creates the parent folders first, so a test can name a deep path in a folder that is still
// empty. The pack list test also uses it to replace the list that SetUp wrote.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    Files::writeAtomically(file, text);
}

// Keeps the non-empty titles shown for pack loading and drops the rest. Without the filter,
// progress of another process or a blank title would break the check on how each title ends.
struct TitleRecorder : IProgressController {
    std::vector<std::string> titles;
    void setShownProcess(const std::string&) override {}
    void setProgress(const std::string& process, double, const std::string& title) override {
        if (process == DesktopExpansionPackLoader::PROGRESS_TYPE && !title.empty()) titles.push_back(title);
    }
};

// The first line is the list id, 7. A ":::" line opens a pack and the paths below belong to it.
// Five leading folders are dropped: "a/b/c/d/e/data/levels/level_1.json" is expected as
// "data/levels/level_1.json", while "too/short/data/x.json" has too few folders and must not be
// listed. Only base carries "!!!", which is not part of its name, and it is the one pack needed
// from the start. The CRLF ends must not stick to names.
const char* const PACK_LIST = "7\r\n"
                              ":::base!!!\r\n"
                              "a/b/c/d/e/data/levels/level_1.json\r\n"
                              ":::extra\r\n"
                              "a/b/c/d/e/data/levels/level_9.json\r\n"
                              "too/short/data/x.json\r\n";

class ExpansionPacks : public ::testing::Test {
public:
    void SetUp() override { writeFile(tmp / "app" / DesktopExpansionPackLoader::CONFIG_PATH, PACK_LIST); }

    // Builds a loader over the fixture's own services, so a second loader sees what the first one
    // stored. Tests set `limits` and write the pack list before calling it. The event callback
    // captures the fixture, so the loader must not outlive it.
    std::unique_ptr<DesktopExpansionPackLoader> make(std::string base) {
        // Strings are keyed by name, then by locale. The loader gets "en_US", so the alert title
        // must be "WARNING"; the French text is there to show up if the locale were ignored.
        const Value strings = Value::object(
            {{"general_warning", Value::object({{"en_US", "WARNING"}, {"fr_FR", "ERREUR"}})},
             {"no_internet_window_description", Value::object({{"en_US", "Please make sure you have Internet "
                                                                          "connection and try again."}})},
             {"no_internet_window_button", Value::object({{"en_US", "Try again"}})},
             {"expansion_pack_refused_description", Value::object({{"en_US", "The files are damaged."}})}});
        return std::make_unique<DesktopExpansionPackLoader>(DesktopExpansionPackLoader::Services{
            scheduler, queue, http, config, Folders(tmp / "app", storage), std::move(base), "1.0", strings, "en_US",
            &dialogs, &progress, [this](const std::string& e) { events.push_back(e); }, limits});
    }
    // A fetch of one pack from a fresh loader, with what the server and the dialogs had before.
    struct Fetch {
        // Keeps the loader alive while its download runs; the test holds the Fetch until its case
        // ends.
        std::unique_ptr<DesktopExpansionPackLoader> packs;
        // Shared, because the success callback keeps its own copy while the Fetch is returned by
        // value. It is a count and not a flag, so a second call shows.
        std::shared_ptr<int> successes = std::make_shared<int>(0);
        std::size_t requestsBefore = 0, alertsBefore = 0;
    };
    // Takes the counts before it starts the download, as the first request may go out at once. The
    // events are cleared too, so a test counts those of this fetch alone.
    Fetch startFetch(const std::string& pack) {
        Fetch f;
        f.requestsBefore = server.requests().size();
        f.alertsBefore = dialogs.shownCount();
        events.clear();
        f.packs = make(server.url("/packs/"));
        f.packs->downloadExpansionPack(pack, [count = f.successes] { ++*count; }, false);
        return f;
    }
    // A zip with one level file: packZip("level_9") holds data/levels/level_9.json with
    // {"level":"level_9"}. makeZip removes the scratch file, so the same name serves every call.
    std::string packZip(const std::string& level) {
        return test::makeZip(tmp / "scratch.zip", {{"data/levels/" + level + ".json", R"({"level":")" + level + "\"}"}});
    }

    // The order of these members matters: storage is built from tmp, and http takes the queue.
    // Destruction runs backwards, so the client goes before its queue and the folder goes last.
    TempFolder tmp;
    fs::path storage = tmp / "storage";
    Scheduler scheduler;
    MainThreadQueue queue;
    HttpClient http{queue};
    LocalHttpServer server;
    KeyValueStore config{tmp / "storage", "WPDConfig"};
    ScriptedDialogService dialogs;
    TitleRecorder progress;
    std::vector<std::string> events;
    ExpansionPackLimits limits;
};

TEST_F(ExpansionPacks, ReadsThePackListAndValidatesTheInstalledPacks) {
    config.set("exp_packs", Value::array({"base"}));
    // One below the list's id 7, so the installed base counts as coming from an older list. It
    // still reads as loaded until check() runs.
    config.set("exp_version", 6);
    writeFile(storage / "expansion/data/levels/level_1.json", "{}");
    auto packs = make(server.url("/packs/"));
    EXPECT_EQ(packs->packListId(), 7);
    EXPECT_EQ(packs->neededPacks(), std::vector<std::string>({"base"}));
    EXPECT_EQ(packs->filePaths(), std::vector<std::string>({"data/levels/level_1.json", "data/levels/level_9.json"}));
    EXPECT_EQ(packs->getFilePackID("data/levels/level_9.json"), "extra");
    EXPECT_FALSE(packs->isFileInPack("data/x.json"));
    EXPECT_TRUE(packs->isPackLoaded("base"));

    // A new pack list id: the packs of the old one are gone.
    bool checked = false;
    // The old packs are dropped inside this call, but the callback comes later: it is still unset
    // right after the call and set after one frame.
    packs->check([&] { checked = true; });
    EXPECT_FALSE(checked);
    EXPECT_TRUE(config.get("exp_packs").asArray().empty());
    EXPECT_EQ(config.get("exp_version").asInt(), 7);
    EXPECT_TRUE(Files::isDirectory(storage / "expansion"));
    EXPECT_FALSE(Files::exists(storage / "expansion/data"));
    test::advance(queue, scheduler, 1.0 / 60);
    EXPECT_TRUE(checked);

    // base is already needed, so asking for it again adds nothing and keeps the order.
    packs->needPack("extra");
    packs->needPack("base");
    EXPECT_EQ(packs->neededPacks(), std::vector<std::string>({"base", "extra"}));

    int successes = 0;
    // No pack in this list has the "!!!" mark, so the new loader starts with nothing needed and a
    // download without a pack name has no work to do.
    writeFile(tmp / "app" / DesktopExpansionPackLoader::CONFIG_PATH, "3\n:::extra\na/b/c/d/e/x.json\n");
    auto none = make(server.url("/packs/"));
    none->downloadExpansionPack(std::nullopt, [&] { ++successes; }, true);
    EXPECT_EQ(successes, 1) << "nothing needed: success at once";
    EXPECT_TRUE(server.requests().empty());
}

// The asset loader misses a pack file; the required pack comes first, as at every first miss of
// a run, then the file's pack; the load resumes at that file.
TEST_F(ExpansionPacks, AMissingPackFileIsFetchedInstalledAndLoaded) {
    server.answer("/packs/1.0/base.zip", {200, packZip("level_1")});
    server.answer("/packs/1.0/extra.zip", {200, packZip("level_9")});
    // Equal to the id of the list, so the recorded packs are not taken for those of an older list.
    config.set("exp_version", 7);
    config.set("exp_packs", Value::array({"base"}));
    auto packs = make(server.url("/packs/"));
    DesktopAssetLoader loader(scheduler, nullptr, Folders(tmp / "app", storage), "", packs.get());
    bool complete = false;
    loader.addEventListener(LoaderEvent::LOADING_COMPLETE, [&](const Event&) { complete = true; });
    loader.addToQueue(false, {"data/levels/level_9.json"});
    loader.loadQueue();
    ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return complete; }));
    ASSERT_NE(loader.getObject("level_9"), nullptr);
    EXPECT_EQ((*loader.getObject("level_9"))["level"].asString(), "level_9");
    // base is fetched although it was already recorded, and each install appends its name: the
    // list grows from one base to two and then extra.
    EXPECT_EQ(config.get("exp_packs"), Value::array({"base", "base", "extra"}));
    EXPECT_TRUE(Files::list(storage / "expansion_zips").empty());
    EXPECT_TRUE(packs->neededPacks().empty());
    EXPECT_EQ(events, std::vector<std::string>({"start_loading_expansion_pack_base",
                                                "complete_loading_expansion_pack_base",
                                                "start_installing_expansion_pack_base",
                                                "complete_installing_expansion_pack_base",
                                                "start_loading_expansion_pack_extra",
                                                "complete_loading_expansion_pack_extra",
                                                "start_installing_expansion_pack_extra",
                                                "complete_installing_expansion_pack_extra"}));
    for (const std::string& t : progress.titles) EXPECT_TRUE(t.ends_with(" / 10)")) << t;
}

// Offline: two tries a second apart, then the alert; its button gives two more tries. A pack
// whose zip climbs out of its folder is a failed try too; nothing lands outside "expansion".
TEST_F(ExpansionPacks, FailedTriesRetryThenAskThePlayerAndNeverGiveUp) {
    struct Case {
        const char* name;
        std::function<void(ExpansionPacks&)> failing;
    };
    const Case cases[] = {
        {"no answer", [](ExpansionPacks& t) { t.server.answer("/packs/1.0/extra.zip", {404, "gone"}); }},
        {"cut off", [](ExpansionPacks& t) {
             const std::string zip = t.packZip("level_9");
             // The last field is how many bytes of the body are sent, here half of the zip, so the
             // transfer breaks off in the middle.
             t.server.answer("/packs/1.0/extra.zip", {200, zip, 0, false, static_cast<int>(zip.size() / 2)});
         }},
        {"a host that never answers", [](ExpansionPacks& t) {
             t.server.answer("/packs/1.0/extra.zip", {200, "", 0, true});
             // Two tries of half a second with a second between them take about 2 s, which fits
             // the 3 s the test allows for the alert.
             t.limits.deadlineSeconds = 0.5;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case shortens the deadline, so each case starts from the defaults before it
        // applies its own fault.
        limits = {};
        c.failing(*this);
        Fetch fetch = startFetch("extra");
        const std::size_t before = fetch.requestsBefore, alertsBefore = fetch.alertsBefore;
        auto& packs = fetch.packs;
        int& successes = *fetch.successes;
        ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return server.requests().size() == before + 1; }));
        ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return dialogs.current() != nullptr; }, 3.0));
        EXPECT_EQ(server.requests().size(), before + 2) << "two tries before the alert";
        EXPECT_EQ(dialogs.shownCount(), alertsBefore + 1);
        EXPECT_EQ(dialogs.current()->title, "WARNING");
        EXPECT_EQ(dialogs.current()->options, std::vector<std::string>({"Try again"}));
        EXPECT_FALSE(dialogs.current()->cancelable);
        // One error event for each failed try, so two by the time the alert shows.
        EXPECT_EQ(std::count(events.begin(), events.end(), "error_loading_expansion_pack_extra"), 2);
        // Long enough for several tries a second apart, if the open alert did not hold them.
        test::advance(queue, scheduler, 5);
        EXPECT_EQ(server.requests().size(), before + 2) << "the alert holds the tries";

        // The player taps the button with the network back.
        server.answer("/packs/1.0/extra.zip", {200, packZip("level_9")});
        dialogs.answer(0);
        ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return successes > 0; }));
        // Runs on after the success, so that a retry timer left behind would show as a second
        // call.
        test::advance(queue, scheduler, 3);
        EXPECT_EQ(successes, 1);
        EXPECT_TRUE(packs->isPackLoaded("extra"));
        EXPECT_TRUE(Files::exists(storage / "expansion/data/levels/level_9.json"));
        EXPECT_FALSE(Files::exists(tmp / "escaped.txt"));
        EXPECT_FALSE(Files::exists(storage / "escaped.txt"));
        // Every case fetches extra, and this one has just installed it; the record is emptied for
        // the next.
        config.set("exp_packs", Value::array());
    }
}

// A pack refused for what it holds is no network fault: fetching it again at once would only
// bring the same zip. It is logged, nothing of it is unpacked, the installed packs stay, and an
// alert of its own waits for the player, whose button alone fetches it once more.
TEST_F(ExpansionPacks, ARefusedPackGetsItsOwnMessageAndIsNotFetchedAgainByItself) {
    struct Case {
        const char* name;
        std::string zip;
        ExpansionPackLimits limits;
    };
    ExpansionPackLimits small;
    // A cap of 1 MiB against 4 MiB of zeros in the second case. The zeros compress to a small zip,
    // so it is the unpacked size that breaks the cap.
    small.maxUnpackedBytes = 1 << 20;
    // Both zips put a good level file first and the offending entry second. The check that
    // level_9.json is absent thus shows that a good first entry is not left behind either.
    const Case cases[] = {
        {"an entry climbing out", test::makeZip(tmp / "s.zip", {{"data/levels/level_9.json", "{}"},
                                                                {"../../escaped.txt", "x"}}), {}},
        {"a zip bomb", test::makeZip(tmp / "s.zip", {{"data/levels/level_9.json", "{}"},
                                                     {"data/zeros", std::string(4 << 20, '\0')}}), small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        config.set("exp_packs", Value::array({"base"}));
        // The previous case ended by installing a good level_9.json. Left in place, it would fail
        // the check that nothing was unpacked.
        fs::remove_all(storage / "expansion");
        writeFile(storage / "expansion/data/levels/level_1.json", R"({"level":"level_1"})");
        limits = c.limits;
        server.answer("/packs/1.0/extra.zip", {200, c.zip});
        Fetch fetch = startFetch("extra");
        const std::size_t before = fetch.requestsBefore, alertsBefore = fetch.alertsBefore;
        auto& packs = fetch.packs;
        int& successes = *fetch.successes;
        ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return dialogs.current() != nullptr; }, 3.0));
        EXPECT_EQ(dialogs.current()->message, "The files are damaged.");
        EXPECT_EQ(dialogs.shownCount(), alertsBefore + 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "refused_expansion_pack_extra"), 1);
        // Failed tries repeat after a second, so ten seconds would show any fetch that the player
        // did not ask for.
        test::advance(queue, scheduler, 10);
        EXPECT_EQ(server.requests().size(), before + 1) << "no try of its own after a refusal";
        EXPECT_EQ(successes, 0);
        EXPECT_FALSE(packs->isPackLoaded("extra"));
        EXPECT_TRUE(packs->isPackLoaded("base"));
        EXPECT_EQ(Files::readText(storage / "expansion/data/levels/level_1.json"), R"({"level":"level_1"})");
        EXPECT_FALSE(Files::exists(storage / "expansion/data/levels/level_9.json")) << "nothing of it unpacked";
        EXPECT_FALSE(Files::exists(storage / "expansion/data/zeros"));
        EXPECT_FALSE(Files::exists(tmp / "escaped.txt"));

        // The button: one more fetch, which a good zip now answers.
        limits = {};
        server.answer("/packs/1.0/extra.zip", {200, packZip("level_9")});
        dialogs.answer(0);
        ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return successes > 0; }));
        // One request for the refused zip and one for the button.
        EXPECT_EQ(server.requests().size(), before + 2);
        EXPECT_TRUE(packs->isPackLoaded("extra"));
    }
}

TEST_F(ExpansionPacks, WithoutANativeAlertTheTriesGoOnEverySecond) {
    dialogs.setSupported(false);
    server.answer("/packs/1.0/extra.zip", {404, "gone"});
    auto packs = make(server.url("/packs/"));
    packs->downloadExpansionPack("extra", [] {}, false);
    // With an alert the tries stop at two, so a fourth request shows that they go on without one.
    // Tries a second apart reach it in about 3 s, well within the 10 allowed.
    ASSERT_TRUE(test::runFrames(queue, scheduler, [&] { return server.requests().size() >= 4; }, 10));
    EXPECT_EQ(dialogs.shownCount(), 0u);
}

} // namespace
} // namespace wsp
