/*
 * Checks a sound manager first against fakes, then against the real mixer on a silent driver. The
 * loader asks the fake backend for one source per file and the manager plays on those sources, so
 * a test steers it by dispatching COMPLETE or IO_ERROR on a source, by making the source refuse,
 * or by finishing a channel by hand. The fakes record what was asked of them, and the assertions
 * compare that record with the manager's own view of what is playing. With the real mixer, results
 * from its thread reach the manager only when the test drains the queue, so those tests wait for
 * decoding first and drain afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <map>
#include <set>

#include "core/assets/DesktopAssetLoader.h"
#include "core/sound/ISoundBackend.h"
#include "core/sound/PlatformSoundBackend.h"
#include "core/sound/SoundManager.h"
#include "core/support/LogCapture.h"
#include "platform/anim/Scheduler.h"
#include "platform/sound/SoundMixer.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;

// Time does not pass in this channel: a test sets played to move the position and calls finish()
// to signal a natural end. stop() only sets the flag and dispatches no completion, so a stopped
// channel can be told from a finished one.
class FakeChannel : public ISoundChannel {
public:
    FakeChannel(double start, int loops, double volume) : start(start), loops(loops), volume(volume) {}
    void stop() override { stopped = true; }
    void setVolume(double v) override { volume = v; }
    double position() const override { return start + played; }
    void finish() { dispatchEventWith(SOUND_COMPLETE); }

    double start;
    int loops;
    double volume;
    double played = 0;
    bool stopped = false;
};

// Keeps each accepted channel in the order of the plays, so channels.size() counts accepted plays
// and an older channel can still be inspected after a newer one has started. The source plays
// whether or not COMPLETE was dispatched; only refuse turns a play down.
class FakeSource : public ISoundSource {
public:
    std::shared_ptr<ISoundChannel> play(double start, int loops, double volume) override {
        // The throw comes before the push, so a refused play adds nothing to the channel count.
        // The manager has to catch it, since the tests call playSound on a refusing source with no
        // try around it.
        if (refuse) throw std::runtime_error("no free channel");
        channels.push_back(std::make_shared<FakeChannel>(start, loops, volume));
        return channels.back();
    }
    // Needs at least one accepted play, because back() on an empty vector is undefined.
    FakeChannel& last() { return *channels.back(); }

    std::vector<std::shared_ptr<FakeChannel>> channels;
    bool refuse = false;
};

// Hands the same source to the caller and to the map, so a test can dispatch events on the very
// object that was loaded. Sources are keyed by file stem: "sounds/tap.ogg" is found as "tap". The
// separate order list is needed because the map sorts by id and loses the order of the loads.
class FakeBackend : public ISoundBackend {
public:
    std::shared_ptr<ISoundSource> load(const fs::path& file) override {
        auto source = std::make_shared<FakeSource>();
        sources[file.stem().string()] = source;
        order.push_back(file.stem().string());
        return source;
    }
    std::map<std::string, std::shared_ptr<FakeSource>> sources;
    std::vector<std::string> order;
};

// The menu track appears twice on purpose: "sounds" lists the files to load, while "music" names
// ids that belong to the music groups. The result is five loads, of which one ends up as music and
// four as sounds.
const Value kEnvironment = Value::parseJson(R"({
    "sounds":["sounds/tap.ogg","sounds/decor_select.ogg","sounds/count_fly.ogg","sounds/flitterwing_menu_final.ogg",
              "sounds/ambient.ogg"],
    "music":["flitterwing_menu_final"]})");

// Member order matters. The manager is built from the scheduler and the loader, and the loader is
// given the address of the backend, so the manager is declared after them and destroyed before
// them. The clock lambda reads now at each call, which lets a test move time by assigning to it.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() : loader(scheduler, nullptr, Folders("/nonexistent/app", "/nonexistent/storage"), "", nullptr, &backend) {}

    // Loads every sound, each announcing completion at once.
    void loadAll(const Value& environment = kEnvironment) {
        manager.init(environment, [this] { ready = true; });
        for (int i = 0; i < 100 && !ready; ++i) {
            for (auto& [id, source] : backend.sources) {
                if (!announced.contains(id)) {
                    announced.insert(id);
                    source->dispatchEventWith(ISoundSource::COMPLETE);
                }
            }
            scheduler.advanceTime(1.0 / 60);
        }
        // A failed ASSERT returns from this helper only; the calling test would still go on.
        ASSERT_TRUE(ready);
    }
    // at() throws for an id that was not loaded, so a mistyped id fails the test, where operator[]
    // would insert a null pointer and dereference it.
    FakeSource& source(const std::string& id) { return *backend.sources.at(id); }

    Scheduler scheduler;
    FakeBackend backend;
    DesktopAssetLoader loader;
    double now = 1000;
    SoundManager manager{scheduler, loader, [this] { return now; }};
    bool ready = false;
    std::set<std::string> announced;
};

// Start-up waits for no decode: every sound is queued at once, in the list's order, and the
// callback comes before init returns.
TEST_F(SoundManagerTest, QueuesEverySoundInOrderAndSkipsOneThatFails) {
    test::LogCapture logs;
    manager.init(kEnvironment, [this] { ready = true; });
    EXPECT_TRUE(ready);
    EXPECT_EQ(backend.order, std::vector<std::string>({"tap", "decor_select", "count_fly", "flitterwing_menu_final", "ambient"}));
    EXPECT_TRUE(manager.soundItems.contains("tap"));
    // An unreadable file is logged and skipped; the others stay.
    source("decor_select").dispatchEventWith(ISoundSource::IO_ERROR, false, Value::object({{"text", "bad file"}}));
    EXPECT_FALSE(manager.soundItems.contains("decor_select"));
    EXPECT_FALSE(manager.soundGroups.contains("decor_select"));
    // The failed source is left out because its outcome has already been announced; the others
    // complete after the failure, which shows that one bad file does not disturb them.
    for (auto& [id, s] : backend.sources) {
        if (id != "decor_select") s->dispatchEventWith(ISoundSource::COMPLETE);
    }
    EXPECT_TRUE(manager.musicGroups.contains("flitterwing_menu_final"));
    EXPECT_TRUE(manager.soundGroups.contains("ambient"));
    // An id named as music goes into the music groups alone, although its file is listed under
    // "sounds".
    EXPECT_FALSE(manager.soundGroups.contains("flitterwing_menu_final"));
    EXPECT_NE(std::find_if(logs.lines().begin(), logs.lines().end(),
                           [](const std::string& l) { return l.find("decor_select") != std::string::npos; }),
              logs.lines().end());
    // Playing an id that was dropped must neither throw nor mark it as playing.
    manager.playSound("decor_select");
    EXPECT_FALSE(manager.soundIsPlaying("decor_select"));
}

// A play that comes before its sound is decoded: the platform refuses it until the load
// completes. Endless plays wait for the sound and start then; effects are skipped.
TEST_F(SoundManagerTest, APlayBeforeTheSoundIsReadyStartsLateOnlyWhenEndless) {
    struct Case {
        const char* name;
        const char* id;
        std::int32_t repetitions;
        // Between the play and the load's completion: 0 nothing, 1 stopSound, 2 stop(true),
        // 3 stop(false) (a pause; play() follows the completion), 4 the load fails.
        int meanwhile;
        bool playsAfter;
    };
    const Case cases[] = {
        {"endless music starts late", "flitterwing_menu_final", 0, 0, true},
        {"the endless ambience starts late", "ambient", 0, 0, true},
        {"an effect is skipped", "tap", 1, 0, false},
        {"stopped before ready", "flitterwing_menu_final", 0, 1, false},
        {"stopped for good before ready", "flitterwing_menu_final", 0, 2, false},
        {"paused before ready, resumed after", "flitterwing_menu_final", 0, 3, true},
        {"the load fails", "flitterwing_menu_final", 0, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own scheduler, backend and manager, so a play left waiting by one
        // case cannot start in the next.
        Scheduler localScheduler;
        FakeBackend localBackend;
        DesktopAssetLoader localLoader(localScheduler, nullptr, Folders("/nonexistent/app", "/nonexistent/storage"), "",
                                       nullptr, &localBackend);
        SoundManager sounds(localScheduler, localLoader, [] { return 0.0; });
        sounds.init(kEnvironment, [] {});
        FakeSource& s = *localBackend.sources.at(c.id);
        // A refusing source stands in for a platform that has not decoded the sound yet: the play
        // throws, and the id does not count as playing even when the manager is going to start it
        // later.
        s.refuse = true;
        sounds.playSound(c.id, 1, c.repetitions);
        EXPECT_FALSE(sounds.soundIsPlaying(c.id));
        if (c.meanwhile == 1) sounds.stopSound(c.id);
        if (c.meanwhile == 2) sounds.stop(true);
        if (c.meanwhile == 3) sounds.stop(false);
        // The refusal has to be lifted before the completion is dispatched, because a late start
        // happens during that dispatch and would otherwise be refused again.
        s.refuse = false;
        if (c.meanwhile == 4) {
            s.dispatchEventWith(ISoundSource::IO_ERROR, false, Value::object({{"text", "bad file"}}));
        } else {
            s.dispatchEventWith(ISoundSource::COMPLETE);
        }
        // For a pause the completion alone must not start the music. The empty channel list is
        // checked before play() is called, so a start that came too early would show up here.
        if (c.meanwhile == 3) {
            EXPECT_TRUE(s.channels.empty()) << "a paused game stays silent";
            sounds.play();
        }
        EXPECT_EQ(sounds.soundIsPlaying(c.id), c.playsAfter);
        EXPECT_EQ(s.channels.size(), c.playsAfter ? 1u : 0u);
        if (c.playsAfter) {
            EXPECT_EQ(s.last().loops, 0) << "endless: the item loops itself";
        }
        // A second completion (the platform announces once) changes nothing.
        s.dispatchEventWith(ISoundSource::COMPLETE);
        EXPECT_EQ(s.channels.size(), c.playsAfter ? 1u : 0u);
    }
}

TEST_F(SoundManagerTest, AnEmptyListCallsBackAtOnce) {
    // The object has neither a "sounds" nor a "music" entry, so missing lists have to be treated
    // like empty ones.
    manager.init(Value::object(), [this] { ready = true; });
    EXPECT_TRUE(ready);
}

// The last two flags passed here are multiply and stopPrevious. Multiply decides whether a
// sounding id may be played again at all; stopPrevious then chooses between a restart and an
// overlap, and has no effect without multiply.
TEST_F(SoundManagerTest, ASecondPlayOfASoundingIdIsIgnoredUnlessMultiplied) {
    loadAll();
    manager.playSound("tap");
    manager.playSound("tap");
    EXPECT_EQ(source("tap").channels.size(), 1u);
    manager.playSound("tap", 1, 1, false, true); // stopPrevious alone changes nothing
    EXPECT_EQ(source("tap").channels.size(), 1u);
    EXPECT_FALSE(source("tap").last().stopped);

    manager.playSound("decor_select", 1, 1, true, true); // multiply and stopPrevious: a restart
    // A non-zero position makes the check below meaningful: a restart that wrongly resumed would
    // begin at 300 instead of 0.
    source("decor_select").last().played = 300;
    manager.playSound("decor_select", 1, 1, true, true);
    ASSERT_EQ(source("decor_select").channels.size(), 2u);
    EXPECT_TRUE(source("decor_select").channels[0]->stopped);
    EXPECT_EQ(source("decor_select").channels[1]->start, 0);

    manager.playSound("ambient", 1, 1, true, false); // multiply alone: overlap
    manager.playSound("ambient", 1, 1, true, false);
    EXPECT_EQ(source("ambient").channels.size(), 2u);
    EXPECT_FALSE(source("ambient").channels[0]->stopped);
    // Only the newest channel's end counts.
    source("ambient").channels[0]->finish();
    EXPECT_TRUE(manager.soundIsPlaying("ambient"));
    source("ambient").channels[1]->finish();
    EXPECT_FALSE(manager.soundIsPlaying("ambient"));
}

TEST_F(SoundManagerTest, TheRepeatGapCountsFromTheLastAcceptedPlay) {
    loadAll();
    struct Step {
        double at;
        std::size_t channels;
    };
    // The gap for this id is 100, and reaching it exactly is enough. After the play at 1000, those
    // at 1050 and 1099 are refused and 1100 is accepted; 1150 is then only 50 after 1100, and 1200
    // passes. If refused plays moved the reference, 1100 would be 1 after 1099 and be refused too.
    const Step steps[] = {{1000, 1}, {1050, 1}, {1099, 1}, {1100, 2}, {1150, 2}, {1200, 3}};
    for (const Step& s : steps) {
        now = s.at;
        manager.playSound("count_fly", 1, 1, true, false, true);
        EXPECT_EQ(source("count_fly").channels.size(), s.channels) << s.at;
    }
    // Asking for the gap on an id that has none set up is an error, not an ordinary play. By
    // default FAIL() returns from the test without throwing, so the catch below cannot swallow it.
    try {
        manager.playSound("tap", 1, 1, true, false, true);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "this sound not added in _soundDelayAfterPrevious");
    }
}

TEST_F(SoundManagerTest, RepetitionsAndEndlessPlay) {
    loadAll();
    struct Case {
        int repetitions;
        int platformLoops;
        bool endless;
    };
    // The platform's loop count is the number of extra rounds: 3 repetitions become 2 loops and 1
    // becomes 0. Zero and negative repetitions mean endless, yet also pass 0 loops, because the
    // manager itself starts a new channel whenever a round ends.
    const Case cases[] = {{1, 0, false}, {3, 2, false}, {0, 0, true}, {-1, 0, true}, {-5, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repetitions);
        manager.playSound("tap", 1, c.repetitions);
        // This reference stays valid when finish() makes the source push another channel: the
        // vector holds shared pointers, so growing it moves the pointers and not the channel.
        FakeChannel& channel = source("tap").last();
        EXPECT_EQ(channel.loops, c.platformLoops);
        const std::size_t before = source("tap").channels.size();
        channel.finish();
        EXPECT_EQ(manager.soundIsPlaying("tap"), c.endless);
        EXPECT_EQ(source("tap").channels.size(), before + (c.endless ? 1 : 0));
        // Without this stop an endless case would still be sounding, and the next case's play
        // would be ignored as a second play of the same id.
        manager.stopSound("tap");
        EXPECT_FALSE(manager.soundIsPlaying("tap"));
    }
}

TEST_F(SoundManagerTest, PauseKeepsMusicAtItsPositionAndDropsEffects) {
    loadAll();
    manager.playSound("flitterwing_menu_final", 1, -1);
    manager.playSound("tap");
    // The channel began at 0, so its position is now 4200, the value the pause has to remember.
    source("flitterwing_menu_final").last().played = 4200;
    // While this is set, play() and playSound() start nothing, but stop(false) still pauses.
    manager.deprecated(true);
    manager.stop(false);
    // Paused music keeps its place in the playing set, which is how play() can bring it back; a
    // paused effect is dropped from the set.
    EXPECT_TRUE(manager.soundIsPlaying("flitterwing_menu_final"));
    EXPECT_FALSE(manager.soundIsPlaying("tap"));
    manager.play(); // suppressed
    EXPECT_EQ(source("flitterwing_menu_final").channels.size(), 1u);
    manager.playSound("ambient");
    EXPECT_FALSE(manager.soundIsPlaying("ambient"));
    manager.deprecated(false);
    manager.play();
    ASSERT_EQ(source("flitterwing_menu_final").channels.size(), 2u);
    EXPECT_EQ(source("flitterwing_menu_final").last().start, 4200);
    EXPECT_EQ(source("tap").channels.size(), 1u);
    EXPECT_EQ(source("ambient").channels.size(), 0u); // nothing refused is played later
    // A resumed endless round starts its next round from the beginning.
    source("flitterwing_menu_final").last().finish();
    EXPECT_EQ(source("flitterwing_menu_final").last().start, 0);

    // Unlike the pause above, stop(true) also clears the music out of the playing set, so nothing
    // is left to resume.
    manager.stop(true);
    EXPECT_TRUE(manager.currPlayingSounds.empty());
    manager.playSound("flitterwing_menu_final");
    EXPECT_EQ(source("flitterwing_menu_final").last().start, 0);
}

TEST_F(SoundManagerTest, MutedGroupsPlayAtVolumeZeroAndUnmuteToOne) {
    loadAll();
    manager.muteAllMusic(true);
    manager.playSound("flitterwing_menu_final", 0.5, -1);
    manager.playSound("tap", 0.5);
    // A muted sound is started all the same, at volume 0, so that unmuting can make it heard
    // without a new play.
    EXPECT_TRUE(manager.soundIsPlaying("flitterwing_menu_final"));
    EXPECT_EQ(source("flitterwing_menu_final").last().volume, 0);
    EXPECT_EQ(source("tap").last().volume, 0.5);
    manager.muteAllMusic(false);
    // Unmuting sets 1 and does not bring back the 0.5 the play asked for. The same holds for the
    // tap sound below: 0.5, then 0 when muted, then 1.
    EXPECT_EQ(source("flitterwing_menu_final").last().volume, 1);
    manager.muteAllSounds(true);
    EXPECT_EQ(source("tap").last().volume, 0);
    EXPECT_EQ(source("flitterwing_menu_final").last().volume, 1);
    manager.muteAllSounds(false);
    EXPECT_EQ(source("tap").last().volume, 1);
}

TEST_F(SoundManagerTest, PlatformErrorsKeepTheIdOutOfThePlayingSet) {
    test::LogCapture logs;
    loadAll();
    source("tap").refuse = true;
    manager.playSound("tap");
    EXPECT_FALSE(manager.soundIsPlaying("tap"));
    ASSERT_FALSE(logs.lines().empty());
    EXPECT_EQ(logs.lines().back(), "[SoundItem] no free channel");
    // An id that was never loaded is ignored by both play and stop, with no exception.
    manager.playSound("never_loaded");
    manager.stopSound("never_loaded");
    EXPECT_TRUE(manager.currPlayingSounds.empty());
}

TEST_F(SoundManagerTest, OperationsByNumber) {
    loadAll();
    // Operation 0 plays, with id, volume and repetitions as its arguments, so 3 repetitions give 2
    // platform loops. Operation 1 stops the id.
    manager.getFunction(0)({Value("tap"), Value(0.5), Value(3)});
    EXPECT_TRUE(manager.soundIsPlaying("tap"));
    EXPECT_EQ(source("tap").last().loops, 2);
    EXPECT_EQ(source("tap").last().volume, 0.5);
    manager.getFunction(1)({Value("tap")});
    EXPECT_FALSE(manager.soundIsPlaying("tap"));
    try {
        // The lookup itself throws; the returned function is never reached.
        manager.getFunction(2);
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "SoundManager::getFunction() Error: functionId 2 not founded!");
    }
}

// 16-bit mono PCM silence.
void writeWav(const fs::path& file, int frames) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<std::uint32_t>(frames * 2);
    out << "RIFF";
    // The RIFF size leaves out its own 8-byte chunk head, hence 36 and not 44.
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 frames of 2 bytes each. It has to change together with the rate or
    // the sample width.
    u32(44100);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    const std::vector<char> silence(bytes, 0);
    out.write(silence.data(), bytes);
}

// The real mixer (silent driver): an undecodable and a missing file are skipped once decoded, and
// start-up goes on meanwhile.
TEST(SoundManagerOnTheMixer, UnreadableSoundsAreSkippedAndTheCallbackComes) {
    testing::TempFolder folder;
    fs::create_directories(folder / "app/sounds");
    writeWav(folder / "app/sounds/tap.wav", 2205);
    std::ofstream(folder / "app/sounds/broken.wav"); // empty: nothing to decode
    MainThreadQueue queue;
    SoundMixer mixer(queue, true);
    PlatformSoundBackend backend(mixer);
    Scheduler scheduler;
    DesktopAssetLoader loader(scheduler, nullptr, Folders(folder / "app", folder / "storage"), "", nullptr, &backend);
    SoundManager manager(scheduler, loader, [] { return 0.0; });
    bool ready = false;
    manager.init(Value::parseJson(R"({"sounds":["sounds/broken.wav","sounds/missing.wav","sounds/tap.wav"],"music":[]})"),
                 [&] { ready = true; });
    EXPECT_TRUE(ready) << "start-up waits for no decode";
    // The decodes end on the mixer's thread, one after another; their news comes with the queue.
    mixer.awaitDecoding();
    queue.drain();
    EXPECT_FALSE(manager.soundItems.contains("broken"));
    EXPECT_FALSE(manager.soundItems.contains("missing"));
    ASSERT_TRUE(manager.soundItems.contains("tap"));
    // Where no device can be opened, the skipping of bad files is still checked and only the
    // playback part is left out.
    if (mixer.available()) {
        manager.playSound("tap");
        EXPECT_TRUE(manager.soundIsPlaying("tap"));
        manager.stop(true);
    }
}

// The device comes up after start-up asked for the music and a click: the music starts with
// it, the click is dropped rather than heard late, and a click after it sounds.
TEST(SoundManagerOnTheMixer, MusicWaitsForTheDeviceAndAnEarlyClickIsDropped) {
    testing::TempFolder folder;
    fs::create_directories(folder / "app/sounds");
    // 176400 frames at 22050 a second make 8 s, so one round of the theme is far longer than the
    // test needs.
    writeWav(folder / "app/sounds/theme.wav", 44100 * 4);
    writeWav(folder / "app/sounds/tap.wav", 2205);
    MainThreadQueue queue;
    // Declared before the mixer because the opener captures it by reference and may still be using
    // it on the mixer's side.
    std::latch gate(1);
    SoundMixer mixer(queue, true, {}, [&](std::string& error, const std::atomic<bool>& stopping) {
        // Holds the device back until both plays have been requested. The opener must therefore
        // run on another thread: on the test's own thread it would wait for a count_down that is
        // never reached.
        gate.wait();
        return SoundMixer::openDevice(error, stopping);
    });
    PlatformSoundBackend backend(mixer);
    Scheduler scheduler;
    DesktopAssetLoader loader(scheduler, nullptr, Folders(folder / "app", folder / "storage"), "", nullptr, &backend);
    SoundManager manager(scheduler, loader, [] { return 0.0; });
    manager.init(Value::parseJson(R"({"sounds":["sounds/theme.wav","sounds/tap.wav"],"music":["theme"]})"), {});
    manager.playSound("theme", 1, 0);
    manager.playSound("tap");
    queue.drain();
    // These checks are EXPECT and not ASSERT, because returning before count_down could leave the
    // opener waiting on the gate while the mixer is being destroyed.
    EXPECT_FALSE(manager.soundIsPlaying("theme"));
    EXPECT_FALSE(manager.soundIsPlaying("tap"));

    gate.count_down();
    mixer.awaitDecoding();
    queue.drain();
    ASSERT_TRUE(mixer.available()) << mixer.error();
    EXPECT_TRUE(manager.soundIsPlaying("theme"));
    EXPECT_FALSE(manager.soundIsPlaying("tap"));
    manager.playSound("tap");
    EXPECT_TRUE(manager.soundIsPlaying("tap"));
    manager.stop(true);
}

} // namespace
} // namespace wsp
