/*
 * Drives the desktop asset loader against a throwaway folder tree and hand-stepped time, and
 * checks what it loads, reports and announces. The fixture builds the loader on a real scheduler
 * and on fakes for packs, sounds and progress, which record the calls they get. A test writes
 * files under root, queues paths, calls loadQueue and then run(n), since loading advances with the
 * scheduler's frames. Results are read back through the loader's lookups, the errors list and the
 * frame-stamped events list. Downloads stay open until a test calls the stored callback, so a pack
 * can arrive late, in pieces or not at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/IProgressController.h"
#include "core/assets/AssetLoadWait.h"
#include "core/assets/DesktopAssetLoader.h"
#include "core/assets/IExpansionPackLoader.h"
#include "core/events/LoaderEvent.h"
#include "core/sound/ISoundBackend.h"
#include "platform/anim/Scheduler.h"
#include "platform/core/RuntimeError.h"
#include "platform/files/Files.h"
#include "platform/render/PngIO.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the text is flushed and the file closed when the statement ends,
// and the loader can read it on the next line. Binary mode keeps byte counts exact, which the size
// limit cases depend on.
void writeFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The width and height identify a picture in the tests, as the pixels are all alike: 8 by 4 makes
// 128 bytes of value 200. A failed assertion here leaves this helper, not the test that called it.
void writePng(const fs::path& file, int w, int h) {
    fs::create_directories(file.parent_path());
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 200)};
    ASSERT_TRUE(savePng(image, file.string()));
}

// Answers from plain containers that the tests fill in. Listing a file under a pack does not
// install the pack, and starting a download does not either.
class FakePacks : public IExpansionPackLoader {
public:
    std::map<std::string, std::string> files; // path -> pack
    std::set<std::string> installed;
    std::vector<std::string> needed;
    std::function<void()> pendingSuccess;
    int downloads = 0;

    bool isFileInPack(const std::string& path) const override { return files.contains(path); }
    // Throws std::out_of_range for a path that is not listed, so isFileInPack has to be asked
    // first.
    std::string getFilePackID(const std::string& path) const override { return files.at(path); }
    bool isPackLoaded(const std::string& pack) const override { return installed.contains(pack); }
    // Repeats are kept, in call order, so comparing the whole vector also shows that a pack was
    // asked for once.
    void needPack(const std::string& pack) override { needed.push_back(pack); }
    bool isPackNeeded(const std::string& pack) const override {
        return std::find(needed.begin(), needed.end(), pack) != needed.end();
    }
    // Holds the success callback instead of calling it. A test plays the end of the download by
    // updating installed and then calling pendingSuccess; a second download replaces the callback
    // of the first.
    void downloadExpansionPack(const std::optional<std::string>&, std::function<void()> onSuccess, bool) override {
        ++downloads;
        pendingSuccess = std::move(onSuccess);
    }
};

class FakeSound : public ISoundSource {
public:
    std::shared_ptr<ISoundChannel> play(double, int, double) override { return nullptr; }
};

// Notes the path and returns a source without opening the file, so a test can check which path was
// chosen even if nothing exists there.
class FakeSoundBackend : public ISoundBackend {
public:
    std::vector<fs::path> loaded;
    std::shared_ptr<ISoundSource> load(const fs::path& file) override {
        loaded.push_back(file);
        return std::make_shared<FakeSound>();
    }
};

// Flattens both kinds of call into one list, so their relative order can be compared.
// std::to_string writes six decimals, so 0.01 appears as "0.010000".
class RecordingProgress : public IProgressController {
public:
    std::vector<std::string> lines;
    void setShownProcess(const std::string& process) override { lines.push_back("show " + process); }
    void setProgress(const std::string& process, double progress, const std::string&) override {
        lines.push_back(process + " " + std::to_string(progress));
    }
};

class AssetLoaderTest : public ::testing::Test {
protected:
    // Table tests also call this by hand to get an empty tree and a new loader for each case. It
    // leaves errors, events, packs, sounds, progress and frame as they were, so those tests clear
    // what they compare.
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's folders.
        root = fs::temp_directory_path() /
               ("wsp_assets_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "app");
        fs::create_directories(root / "storage");
        // The loader is given the addresses of the fixture's fakes and a callback that captures
        // the fixture, so it must not outlive them.
        loader = std::make_unique<DesktopAssetLoader>(scheduler, nullptr, Folders(root / "app", root / "storage"), "",
                                                      &packs, &sounds, &progress,
                                                      [this](std::exception_ptr e) {
                                                          // An exception_ptr gives no access to its message,
                                                          // so it is rethrown and caught here. Something not
                                                          // derived from std::exception would pass through
                                                          // this callback.
                                                          try {
                                                              std::rethrow_exception(e);
                                                          } catch (const std::exception& ex) {
                                                              errors.push_back(ex.what());
                                                          }
                                                      });
        // The frame number is part of the text, so a test can check when the event came as well as
        // that it came.
        loader->addEventListener(LoaderEvent::LOADING_COMPLETE, [this](const Event&) { events.push_back("complete@" + std::to_string(frame)); });
        loader->addEventListener(LoaderEvent::LOADING_PROGRESS, [this](const Event& e) {
            events.push_back("progress " + std::to_string(e.data().asNumber()) + "@" + std::to_string(frame));
        });
    }
    void TearDown() override { fs::remove_all(root); }

    // The frame count goes up before time advances, so what happens in the first step is stamped
    // 1, not 0.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.advanceTime(1.0 / 60);
        }
    }
    // Matches by prefix because the frame stamp after "complete" varies.
    int completions() const {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("complete"); }));
    }

    fs::path root;
    Scheduler scheduler;
    FakePacks packs;
    FakeSoundBackend sounds;
    RecordingProgress progress;
    std::vector<std::string> errors;
    std::vector<std::string> events;
    int frame = 0;
    // Declared last so that it is destroyed first, while the scheduler, fakes and lists it reaches
    // still exist. Moving it up would break that order.
    std::unique_ptr<DesktopAssetLoader> loader;
};

TEST_F(AssetLoaderTest, EmptyQueueReportsProgressAfterTenMillisecondsAndCompletesATenthLater) {
    loader->enqueueWithName(true, "unused"); // asks for progress ...
    loader->core().purgeQueue();             // ... but leaves nothing to load
    loader->loadQueue();
    // One frame is about 16.7 ms, already past the 10 ms delay, so the progress event carries
    // frame 1.
    run(1);
    ASSERT_EQ(events, std::vector<std::string>({"progress 1.000000@1"}));
    run(5); // 0.1 s is six frames of 1/60 s
    EXPECT_EQ(completions(), 0);
    // The tenth of a second counts from the progress event at frame 1: frame 6 is five steps
    // later, about 0.083 s, and frame 7 is the sixth step.
    run(1);
    EXPECT_EQ(events.back(), "complete@7");
}

// main_config exists in both places and must come from storage/soft_update, while split_config has
// no update and falls back to the application folder. Both are found by file name without folder
// or extension, wherever they were read.
TEST_F(AssetLoaderTest, InitPrefersTheDataUpdateAndKeepsTheName) {
    writeFile(root / "app/data/main_config.json", R"({"from":"app"})");
    writeFile(root / "app/data/split_config.json", R"({"groups":1})");
    writeFile(root / "storage/soft_update/data/main_config.json", R"({"from":"update"})");
    loader->init();
    run(20);
    ASSERT_NE(loader->getObject("main_config"), nullptr);
    EXPECT_EQ((*loader->getObject("main_config"))["from"].asString(), "update");
    EXPECT_EQ((*loader->getObject("split_config"))["groups"].asInt(), 1);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AssetLoaderTest, PathsQueuedDuringALoadAreLoadedBeforeOneCompletion) {
    writeFile(root / "app/data/a.json", "{}");
    writeFile(root / "app/data/b.json", "{}");
    writeFile(root / "app/data/c.json", "{}");
    loader->addToQueue(false, {"data/a.json", "data/b.json"});
    loader->loadQueue();
    run(1); // a is loaded; a second caller comes in
    loader->addToQueue(false, {"data/c.json"});
    loader->loadQueue(); // ignored while the first runs
    run(20);
    EXPECT_NE(loader->getObject("a"), nullptr);
    EXPECT_NE(loader->getObject("c"), nullptr);
    EXPECT_EQ(completions(), 1);
    // The end of a load also empties the queue, so the next caller does not load these files
    // again.
    EXPECT_TRUE(loader->core().queue().empty());
}

TEST_F(AssetLoaderTest, LoadsEndingWithinATenthOfASecondShareOneCompletion) {
    writeFile(root / "app/data/a.json", "{}");
    writeFile(root / "app/data/b.json", "{}");
    loader->addToQueue(false, {"data/a.json"});
    loader->loadQueue();
    // Three frames are 0.05 s: long enough to read the one file, but within the tenth of a second
    // before completion is announced. The second load therefore starts while the first
    // announcement is still pending, and the two merge.
    run(3);
    loader->addToQueue(false, {"data/b.json"});
    loader->loadQueue();
    run(30);
    EXPECT_EQ(completions(), 1);
}

// A caller that finds nothing to load still starts the loader; another that queues files in the
// same frame starts the real load. The empty load's end must not cut the real one short: every
// file comes, and its waiters hear one completion once the last is in.
TEST_F(AssetLoaderTest, AnEmptyLoadJustBeforeARealOneEndsWithItAndDropsNoneOfItsFiles) {
    // Queues of one, two and three files, with different names in each case. The cases share one
    // loader, so a repeated name would already be found and allIn would be true too early.
    const std::vector<std::vector<std::string>> cases = {
        {"one_picture_named_long_enough_to_live_on_the_heap"},
        {"first", "second"},
        {"first_of_three", "second_of_three", "third_of_three"},
    };
    for (const auto& names : cases) {
        SCOPED_TRACE(names.front());
        std::vector<std::string> paths;
        for (const std::string& name : names) {
            writeFile(root / "app/data" / (name + ".json"), "{}");
            paths.push_back("data/" + name + ".json");
        }
        auto allIn = [&] {
            return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return loader->getObject(n) != nullptr; });
        };
        // Comparing this with a single true checks two things at once: completion was heard once,
        // and no file was still absent at that moment.
        std::vector<bool> heard; // whether every file was in at each completion
        const ListenerId listener =
            loader->addEventListener(LoaderEvent::LOADING_COMPLETE, [&](const Event&) { heard.push_back(allIn()); });
        loader->loadQueue();
        loader->addToQueue(false, paths);
        loader->loadQueue();
        run(30);
        // The listener refers to heard, allIn and names, which belong to this round. Left
        // registered, it would be called in the next round with references to destroyed objects.
        loader->removeEventListener(LoaderEvent::LOADING_COMPLETE, listener);
        EXPECT_TRUE(allIn());
        EXPECT_EQ(heard, std::vector<bool>{true});
        EXPECT_TRUE(loader->core().queue().empty());
        EXPECT_TRUE(errors.empty());
    }
}

// With a frame budget a pass loads files until the budget is spent: here every read of the
// clock is 4 ms later, so a 10 ms budget takes three files a pass, and the run still ends once.
TEST_F(AssetLoaderTest, AFrameBudgetLoadsSeveralFilesAPass) {
    const char* names[] = {"a", "b", "c", "d", "e", "f", "g"};
    std::vector<std::string> paths;
    for (const char* n : names) {
        writeFile(root / "app/data" / (std::string(n) + ".json"), "{}");
        paths.push_back(std::string("data/") + n + ".json");
    }
    std::int64_t now = 0;
    // Two steps of the clock make 8 ms, still under the budget of 10; the third makes 12 and ends
    // the pass. That gives three files a pass.
    loader->core().setFrameBudget(10, [&now] { return now += 4; });
    loader->addToQueue(false, paths);
    loader->loadQueue();
    auto loaded = [&] {
        return std::count_if(std::begin(names), std::end(names), [&](const char* n) { return loader->getObject(n) != nullptr; });
    };
    // Running totals, not files per pass: of the seven files, two full passes take six and the
    // third finds one left.
    const std::ptrdiff_t expected[] = {3, 6, 7};
    for (const std::ptrdiff_t count : expected) {
        run(1);
        EXPECT_EQ(loaded(), count) << "after frame " << frame;
    }
    // The last file is in at frame 3, and completion follows a tenth of a second later. Ten more
    // frames cover that wait and would also show a second completion.
    run(10);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(errors.empty());
}

// One load of mixed kinds: the extension decides which lookup holds the result, and the bare file
// name is the key. A .bin file comes back as raw bytes.
TEST_F(AssetLoaderTest, LookupsByName) {
    writeFile(root / "app/data/conf.json", R"({"k":[1,2]})");
    writeFile(root / "app/data/blob.bin", "xyz");
    writePng(root / "app/tex/plain.png", 8, 4);
    writePng(root / "app/tex/packed.png", 64, 64); // found under the ".atf" name
    writePng(root / "app/tex/chips.png", 32, 32);
    writeFile(root / "app/tex/chips.xml", R"(<TextureAtlas imagePath="chips.png">
        <SubTexture name="Fly_b" x="0" y="0" width="16" height="16"/>
        <SubTexture name="fly_a" x="16" y="0" width="16" height="16"/>
        <SubTexture name="other" x="0" y="16" width="8" height="8"/></TextureAtlas>)");
    // The atlas description is queued ahead of its picture, so the atlas must come out right
    // although its texture is not loaded yet when the XML is read.
    loader->addToQueue(false, {"data/conf.json", "data/blob.bin", "tex/plain.png", "tex/packed.atf", "tex/chips.xml",
                               "tex/chips.png"});
    loader->loadQueue();
    run(20);
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ((*loader->getObject("conf"))["k"].size(), 2u);
    EXPECT_EQ(loader->getByteArray("blob")->size(), 3u);
    EXPECT_EQ(loader->getTexture("plain")->width(), 8);
    EXPECT_EQ(loader->getTexture("packed")->width(), 64);
    ASSERT_NE(loader->getTextureAtlas("chips"), nullptr);
    ASSERT_NE(loader->getXML("chips"), nullptr); // atlas descriptions are kept
    EXPECT_EQ(loader->getTexture("fly_a")->width(), 16); // a region of an atlas
    EXPECT_EQ(loader->getTextures("fly_").size(), 1u); // prefixes match case
    EXPECT_EQ(loader->getObject("missing"), nullptr);
    EXPECT_EQ(loader->getTexture("missing"), nullptr);
    EXPECT_EQ(loader->getTextureAtlas("missing"), nullptr);

    // Removal drops the loader's own reference. The shared pointer taken here keeps the texture
    // alive, so its width can still be read afterwards.
    const TexturePtr held = loader->getTexture("plain");
    loader->removeTexture("plain");
    EXPECT_EQ(loader->getTexture("plain"), nullptr);
    EXPECT_EQ(held->width(), 8); // whoever still draws from it keeps it
    loader->removeObject("conf");
    EXPECT_EQ(loader->getObject("conf"), nullptr);
}

TEST_F(AssetLoaderTest, AFontIsKeptByNameOnceItsMetricsAndTextureAreLoaded) {
    // One glyph, with code 65, the letter A looked up below. The same metrics serve all three
    // fonts, so what differs between them is the texture.
    const std::string metrics = R"({"face":"f","size":8,"lineHeight":10,"baseline":8,"glyphs":[[65,0,0,4,6,0,2,5]]})";
    writePng(root / "app/fonts/small.png", 8, 8);
    writeFile(root / "app/fonts/small.json", metrics);
    writePng(root / "app/fonts/tiny.png", 2, 2); // the glyph does not fit: skipped, not loaded
    writeFile(root / "app/fonts/tiny.json", metrics);
    writeFile(root / "app/fonts/late.json", metrics); // its texture comes with a later load
    for (const char* font : {"small", "tiny", "late"}) {
        // The last argument marks the JSON as font metrics, and the name given must equal that of
        // the picture, as the two are matched by name. That is why the object lookup for "small"
        // finds nothing later.
        loader->enqueueWithName(false, std::string("fonts/") + font + ".json", font, std::nullopt, false, "font");
    }
    loader->addToQueue(false, {"fonts/small.png", "fonts/tiny.png"});
    loader->loadQueue();
    run(20);
    ASSERT_TRUE(errors.empty()) << errors.front();
    const BitmapFontPtr small = loader->core().getFont("small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->lineHeight(), 10);
    EXPECT_NE(small->glyph(U'A'), nullptr);
    // Both lookups give null, for different reasons: tiny has a texture too small for its glyph,
    // and late has no texture yet. Neither counts as an error.
    EXPECT_EQ(loader->core().getFont("tiny"), nullptr);
    EXPECT_EQ(loader->core().getFont("late"), nullptr);
    EXPECT_EQ(loader->getObject("small"), nullptr) << "font metrics are no data object";

    // The metrics read in the first load are kept, so queuing the picture alone is enough to
    // finish the font.
    writePng(root / "app/fonts/late.png", 8, 8);
    loader->addToQueue(false, {"fonts/late.png"});
    loader->loadQueue();
    run(20);
    EXPECT_NE(loader->core().getFont("late"), nullptr);
}

// The width tells which texture is which. Ignoring case gives a_3, B_1, b_2, so widths 3, 1, 2;
// plain byte order would put the capital first and give 1, 3, 2.
TEST_F(AssetLoaderTest, TexturesSortWithoutRegardToCase) {
    loader->core().addTexture("b_2", Texture::withSize(2, 1));
    loader->core().addTexture("B_1", Texture::withSize(1, 1));
    loader->core().addTexture("a_3", Texture::withSize(3, 1));
    const auto all = loader->getTextures();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->width(), 3);
    EXPECT_EQ(all[1]->width(), 1);
    EXPECT_EQ(all[2]->width(), 2);
}

TEST_F(AssetLoaderTest, BadFilesAreReportedNamingTheFileAndTheLoadStops) {
    struct Case {
        const char* path;
        const char* content; // none: the file does not exist
    };
    const Case cases[] = {{"data/missing.json", nullptr}, {"data/broken.json", "{\"a\":"}, {"tex/broken.png", "not a png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new root and loader for each case, so a failed load cannot affect the next one.
        SetUp();
        events.clear();
        if (c.content != nullptr) writeFile(root / "app" / c.path, c.content);
        loader->addToQueue(false, {c.path});
        loader->loadQueue();
        run(20);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.path), std::string::npos) << errors[0];
        EXPECT_EQ(completions(), 0);
        // None of these paths is listed in a pack, so a missing or broken file must not start a
        // download.
        EXPECT_EQ(packs.downloads, 0);
        // SetUp does not empty this list. Without the clear, the check below and the count of one
        // in the next case would both fail.
        errors.clear();
        // The failed load is dropped; the next one runs and completes.
        writeFile(root / "app/data/good.json", "{}");
        loader->addToQueue(false, {"data/good.json"});
        loader->loadQueue();
        run(20);
        EXPECT_NE(loader->getObject("good"), nullptr);
        // Exactly one: the failed load must not leave a completion behind that would show up
        // during the next load.
        EXPECT_EQ(completions(), 1);
        EXPECT_TRUE(errors.empty());
    }
}

// A level file is a few kilobytes: one past 1 MB is refused before it costs the player memory,
// and a pipe or a device in its place is not read at all; other objects may be larger.
TEST_F(AssetLoaderTest, LevelFilesAreCappedAndOnlyRegularFilesAreRead) {
    struct Case {
        const char* path;
        std::function<void(const fs::path&)> make;
        const char* says; // none: loads
    };
    // Holds 1,048,577 spaces. Spaces after "{}" are still valid JSON, so a padded file can fail on
    // its size but not on its syntax.
    const std::string big(1024 * 1024 + 1, ' ');
    // The limit itself is allowed: 004 has 2 + 1,048,574 = 1,048,576 bytes and loads, while 001 is
    // three bytes longer and is refused. The last file is over 2 MB but lies outside data/levels.
    // Opening the pipe for reading would block with no writer, and /dev/zero has no end, so both
    // must be recognised before reading; the link shows that the check follows links to their
    // target.
    const Case cases[] = {
        {"data/levels/001.json", [&](const fs::path& f) { writeFile(f, "{}" + big); }, "data/levels/001.json: larger than 1 MB"},
        {"data/levels/002.json", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "data/levels/002.json: not a regular file"},
        {"data/levels/003.json", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "data/levels/003.json: not a regular file"},
        {"data/levels/004.json", [&](const fs::path& f) { writeFile(f, "{}" + std::string(1024 * 1024 - 2, ' ')); }, nullptr},
        {"share/gui/animations.json", [&](const fs::path& f) { writeFile(f, "{}" + big + big); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SetUp();
        events.clear();
        // mkfifo and create_symlink do not create parent folders, unlike writeFile.
        fs::create_directories((root / "app" / c.path).parent_path());
        c.make(root / "app" / c.path);
        loader->addToQueue(false, {c.path});
        loader->loadQueue();
        run(20);
        if (c.says == nullptr) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_EQ(completions(), 1);
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
            EXPECT_EQ(completions(), 0);
        }
        errors.clear();
    }
}

// For a file of an installed pack the loader reads storage/expansion under the same relative path;
// the application folder has no copy here, so the object can have come from nowhere else.
TEST_F(AssetLoaderTest, AnInstalledPackFileIsReadFromTheExpansionFolder) {
    packs.files["data/level_1.json"] = "pack1";
    packs.installed.insert("pack1");
    writeFile(root / "storage/expansion/data/level_1.json", R"({"n":1})");
    loader->addToQueue(false, {"data/level_1.json"});
    loader->loadQueue();
    run(20);
    EXPECT_EQ((*loader->getObject("level_1"))["n"].asInt(), 1);
    EXPECT_EQ(packs.downloads, 0);
    EXPECT_TRUE(packs.needed.empty());
    EXPECT_EQ(completions(), 1);
}

TEST_F(AssetLoaderTest, AMissingPackFileBringsItsPackAndTheLoadResumesAtThatFile) {
    packs.files["data/level_2.json"] = "pack2";
    writeFile(root / "app/data/a.json", "{}");
    writeFile(root / "app/data/z.json", "{}");
    loader->addToQueue(true, {"data/a.json", "data/level_2.json", "data/z.json"});
    // Queuing with the first argument true already asks for the pack, before the load starts.
    EXPECT_EQ(packs.needed, std::vector<std::string>({"pack2"}));
    loader->loadQueue();
    run(20);
    ASSERT_EQ(packs.downloads, 1);
    EXPECT_EQ(completions(), 0);
    // z comes after the missing file in the queue, so its absence shows that the load stopped
    // there and did not skip ahead.
    EXPECT_EQ(loader->getObject("z"), nullptr);

    // The fake download installs nothing, so the file and the installed mark must both be in place
    // before the callback resumes the load.
    writeFile(root / "storage/expansion/data/level_2.json", R"({"n":2})");
    packs.installed.insert("pack2");
    loader->loadQueue(); // ignored while the pack downloads
    packs.pendingSuccess();
    // No frame has run since the callback, so these lines come from the callback itself. The whole
    // list is compared, so nothing was shown before it either.
    EXPECT_EQ(progress.lines, std::vector<std::string>({"show loading_assets", "loading_assets 0.010000"}));
    run(20);
    EXPECT_EQ((*loader->getObject("level_2"))["n"].asInt(), 2);
    EXPECT_NE(loader->getObject("z"), nullptr);
    EXPECT_EQ(completions(), 1);
    EXPECT_TRUE(errors.empty());
}

// A pack that lacks one of its own files: one install, then the file is reported missing.
// A required pack installed first does not count as the file's pack.
TEST_F(AssetLoaderTest, AFileMissingFromItsInstalledPackIsReportedAfterOneInstall) {
    packs.files["data/level_3.json"] = "pack3";
    packs.needed.push_back("required");
    writeFile(root / "app/data/z.json", "{}");
    loader->addToQueue(false, {"data/level_3.json", "data/z.json"});
    loader->loadQueue();
    // Plays one finished download. The pack is marked installed and taken off the needed list
    // before the callback runs, because the resumed load looks at that state.
    auto install = [&](const std::string& pack) {
        packs.installed.insert(pack);
        std::erase(packs.needed, pack);
        packs.pendingSuccess();
        run(20);
    };
    run(20);
    ASSERT_EQ(packs.downloads, 1);
    // This install leaves pack3 missing, so the load stops at the same file and starts a second
    // download instead of giving up.
    install("required");
    ASSERT_EQ(packs.downloads, 2) << "the file's own pack has not come yet";
    EXPECT_TRUE(errors.empty());
    // Now the file's own pack is installed and the file is still absent, so another download could
    // not help and the error is reported.
    install("pack3");
    EXPECT_EQ(packs.downloads, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("data/level_3.json"), std::string::npos) << errors[0];
    EXPECT_EQ(completions(), 0);

    // The next load is a new one: its failure may fetch the pack again.
    loader->addToQueue(false, {"data/level_3.json"});
    loader->loadQueue();
    run(20);
    EXPECT_EQ(packs.downloads, 3);
}

TEST_F(AssetLoaderTest, FolderListingPutsTheUpdatesFilesLast) {
    writeFile(root / "app/data/layouts/a.json", "{}");
    writeFile(root / "app/data/layouts/b.json", "{}");
    writeFile(root / "app/data/layouts/c.json", "{}");
    writeFile(root / "storage/soft_update/data/layouts/b.json", "{}");
    writeFile(root / "storage/soft_update/data/layouts/d.json", "{}");
    // b.json is in both folders but is listed once, from the update. So a and c come first from
    // the application folder, then b and d from the update: four paths from five files.
    const auto files = loader->getFilesInDirectory("data/layouts/");
    const std::vector<std::string> expected = {
        (root / "app/data/layouts/a.json").string(), (root / "app/data/layouts/c.json").string(),
        (root / "storage/soft_update/data/layouts/b.json").string(),
        (root / "storage/soft_update/data/layouts/d.json").string()};
    EXPECT_EQ(files, expected);

    // A folder path is expanded when it is queued, with the same merging, so the queue holds four
    // files and not one folder.
    loader->addToQueue(false, {"data/layouts/"});
    EXPECT_EQ(loader->core().queue().size(), 4u);
}

TEST_F(AssetLoaderTest, NamedAssetsOutsideTheApplicationFolderAreRefusedWithOrWithoutAnUpdate) {
    // The file does exist, so the refusals below are about where it lies and not about a missing
    // file.
    writeFile(root / "outside.png", "x");
    // The order matters: once the update folder is made it stays, so the round without it has to
    // come first.
    for (const bool withUpdate : {false, true}) {
        SCOPED_TRACE(withUpdate ? "with an update folder" : "without an update folder");
        if (withUpdate) fs::create_directories(root / "storage/soft_update");
        // An absolute path, a direct step up, and a step up hidden behind a folder. The last
        // reduces to ../outside.png, so looking at the start of the name would not be enough.
        for (const std::string& name : {(root / "outside.png").string(), std::string("../outside.png"),
                                        std::string("textures/../../outside.png")}) {
            SCOPED_TRACE(name);
            EXPECT_THROW(loader->enqueueWithName(true, name), RuntimeError);
        }
        EXPECT_TRUE(loader->core().queue().empty()) << "nothing refused is queued";
        // A harmless dot segment is accepted and removed from the stored path. gui.png does not
        // exist, so queuing does not require the file.
        loader->enqueueWithName(true, "textures/./gui.png");
        ASSERT_EQ(loader->core().queue().size(), 1u);
        EXPECT_EQ(fs::path(loader->core().queue()[0].url), root / "app/textures/gui.png");
        // The next round expects an empty queue after its refusals, so this entry has to go.
        loader->core().purgeQueue();
    }
}

TEST_F(AssetLoaderTest, SoundsComeFromTheApplicationFolder) {
    EXPECT_EQ(loader->getSoundInst("effect", std::nullopt), nullptr);
    writeFile(root / "storage/soft_update/sounds/tap.ogg", "x"); // updates are not consulted
    EXPECT_NE(loader->getSoundInst("music", "sounds/tap.ogg"), nullptr);
    // A single entry also shows that the earlier call without a path never reached the backend.
    ASSERT_EQ(sounds.loaded.size(), 1u);
    EXPECT_EQ(sounds.loaded[0], root / "app/sounds/tap.ogg");
    EXPECT_EQ(loader->getSoundInst("effect", "../outside.ogg"), nullptr); // refused, not read
}

// Two windows waiting on one load: each hears its end once, with the failure when there is one,
// and the loader takes the next load, whether the load completed, met a file that cannot be
// loaded, or waited on a pack download that never answered.
TEST_F(AssetLoaderTest, EveryWaiterHearsTheEndOfALoadOnceWhetherItCompletesFailsOrIsAbandoned) {
    enum class File { Good, Broken, Missing, InAPackThatNeverComes };
    struct Case {
        const char* name;
        File file;
        int frames;
        const char* failedUrl; // none: the load completes
    };
    // The time limit turned into frames at 60 a second. The abandoned case runs this many frames
    // with nothing heard, then ten more in which the load must be given up.
    const int limit = static_cast<int>(AssetLoader::LOAD_LIMIT_SECONDS * 60);
    const Case cases[] = {
        {"completes", File::Good, 20, nullptr},
        {"a broken file", File::Broken, 20, "data/w.json"},
        {"a missing file", File::Missing, 20, "data/w.json"},
        {"a pack that never comes", File::InAPackThatNeverComes, limit + 10, "data/w.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        events.clear();
        if (c.file == File::Good) writeFile(root / "app/data/w.json", "{}");
        if (c.file == File::Broken) writeFile(root / "app/data/w.json", "{\"a\":");
        // packs is not reset by SetUp, so a case placed after this one would still find
        // data/w.json in pack9.
        if (c.file == File::InAPackThatNeverComes) packs.files["data/w.json"] = "pack9";
        std::vector<std::string> heard;
        AssetLoadWait first, second;
        // The callback receives null when the load completed and otherwise a value holding the url
        // of the file that failed. Both outcomes go into one list, so a waiter told twice would
        // show up in the count.
        auto listen = [&](AssetLoadWait& wait, const char* who) {
            wait.start(*loader, [&heard, who](const Value* failure) {
                heard.push_back(std::string(who) + (failure != nullptr ? " failed at " + (*failure)["url"].asString() : " loaded"));
            });
        };
        listen(first, "first");
        listen(second, "second");
        loader->addToQueue(false, {"data/w.json"});
        loader->loadQueue();
        run(c.frames - 10);
        if (c.file == File::InAPackThatNeverComes) {
            EXPECT_TRUE(heard.empty()) << "given up only at the limit";
        }
        run(10);
        // Stops the case here when the count is wrong, and prints what was heard.
        ASSERT_EQ(heard.size(), 2u) << ::testing::PrintToString(heard);
        for (const std::string& line : heard) {
            if (c.failedUrl == nullptr) {
                EXPECT_TRUE(line.ends_with(" loaded")) << line;
            } else {
                EXPECT_NE(line.find(" failed at "), std::string::npos) << line;
                EXPECT_NE(line.find(c.failedUrl), std::string::npos) << line;
            }
        }
        EXPECT_FALSE(first.waiting());
        EXPECT_FALSE(loader->inProgress());
        // A pack that comes after all does not resume the abandoned load.
        if (packs.pendingSuccess) packs.pendingSuccess();
        // Gives a wrongly resumed load time to finish; the count of two below would then grow.
        run(20);
        EXPECT_EQ(heard.size(), 2u);
        // The next load runs and completes.
        writeFile(root / "app/data/next.json", "{}");
        loader->addToQueue(false, {"data/next.json"});
        loader->loadQueue();
        run(20);
        EXPECT_NE(loader->getObject("next"), nullptr);
        // Counted since this case began: a good first load and the next one make two, while a
        // failed or abandoned first load adds none.
        EXPECT_EQ(completions(), c.failedUrl == nullptr ? 2 : 1);
    }
}

// The plain loader (no packs, no error sink) ends a failed load too: it used to stay in progress
// for ever, so no later load ran and no waiter heard anything.
TEST_F(AssetLoaderTest, ThePlainLoaderEndsAFailedLoadAndTakesTheNextOne) {
    // Shares the fixture's scheduler, so run() drives it too; the fixture's own loader has nothing
    // queued and stays idle.
    AssetLoader plain(scheduler, nullptr, (root / "app").string() + "/");
    std::vector<std::string> heard;
    plain.addEventListener(LoaderEvent::LOADING_ERROR, [&](const Event& e) { heard.push_back("error " + e.data()["url"].asString()); });
    plain.addEventListener(LoaderEvent::LOADING_COMPLETE, [&](const Event&) { heard.push_back("complete"); });
    plain.addToQueue(false, {"data/nothing.json"});
    plain.loadQueue();
    run(20);
    // Exactly one event, the error: a failed load is not followed by a completion as well.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("data/nothing.json"), std::string::npos) << heard[0];
    EXPECT_FALSE(plain.inProgress());
    writeFile(root / "app/data/there.json", "{}");
    plain.addToQueue(false, {"data/there.json"});
    plain.loadQueue();
    run(20);
    EXPECT_NE(plain.getObject("there"), nullptr);
    EXPECT_EQ(heard.back(), "complete");
}

// At the game's end the loader goes before the windows: a wait left running on it is stopped
// and destroyed without reaching it.
TEST_F(AssetLoaderTest, AWaitThatOutlivesItsLoaderLetsItGo) {
    AssetLoadWait wait;
    bool ended = false;
    loader->addToQueue(false, {"data/later.json"});
    wait.start(*loader, [&](const Value*) { ended = true; });
    // Destroys the loader while the wait still listens to it, with a file queued but no load
    // started.
    loader.reset();
    // Losing the loader does not count as the end of a load: the wait stays open and its callback
    // is not called until stop() closes it quietly.
    EXPECT_TRUE(wait.waiting());
    wait.stop();
    EXPECT_FALSE(wait.waiting());
    EXPECT_FALSE(ended);
    // The scheduler outlives the loader, so a call still scheduled by it would now run on a
    // destroyed object.
    run(20);
}

} // namespace
} // namespace wsp
