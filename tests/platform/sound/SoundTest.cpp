/*
 * Plays small generated WAV files through a SoundMixer and checks the events, the positions and
 * the samples sent to the device. Files are decoded on another thread and the answers arrive
 * through a MainThreadQueue, so a test has to drain the queue before it sees COMPLETE or IO_ERROR.
 * Positions follow clockMs, which tests advance by hand, while the sound itself runs in real time.
 * The opening tests pass their own device opener to hold up or fail the start, and the heard tests
 * record the final mix and compare it with the file's known samples.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <latch>
#include <mutex>

#include "platform/files/Files.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundMixer.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::drainUntil;
using testing::TempFolder;

// A 16-bit stereo PCM WAV of a tone, written by hand.
void writeWav(const fs::path& file, int ms, int rate = 44100) {
    // For 60 ms at 44100 Hz this gives 2646 frames, so 5292 samples and 10584 data bytes. The
    // product is an int, which holds up to about 48 seconds at that rate.
    const int frames = rate * ms / 1000;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
        samples.push_back(v);
        samples.push_back(v);
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    // These write the number's bytes as they lie in memory, which matches WAV's low-byte-first
    // order on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<std::uint32_t>(rate));
    // Bytes per second: a frame is two channels of 2 bytes, so 44100 * 4 = 176400.
    u32(static_cast<std::uint32_t>(rate * 4));
    u16(4);
    u16(16);
    out << "data";
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class SoundTest : public ::testing::Test {
protected:
    TempFolder tmp;
    MainThreadQueue queue;
    std::uint64_t clockMs = 1000;
    // Declared after the queue and the clock because it uses both: members are built in order and
    // destroyed in reverse, so the mixer goes first.
    SoundMixer mixer{queue, true, [this] { return clockMs; }};

    void SetUp() override {
        mixer.awaitDecoding(); // the device opens on the decoder thread
        ASSERT_TRUE(mixer.available()) << mixer.error();
    }
    // Writes the tone, loads it and drains until COMPLETE arrives. A load that is not answered in
    // time fails the expectation, but the Sound is still returned. Each call overwrites the same
    // tap.wav.
    std::unique_ptr<Sound> loaded(int ms) {
        writeWav(tmp / "tap.wav", ms);
        auto sound = std::make_unique<Sound>(mixer);
        bool done = false;
        sound->addEventListener(Sound::COMPLETE, [&](const Event&) { done = true; });
        sound->load(tmp / "tap.wav");
        EXPECT_TRUE(drainUntil(queue, [&] { return done; }));
        return sound;
    }
};

TEST_F(SoundTest, LoadedSoundPlaysOutAndSaysSo) {
    auto sound = loaded(60);
    EXPECT_NEAR(sound->length(), 60, 1);
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    EXPECT_TRUE(channel->playing());
    bool complete = false;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](const Event&) { complete = true; });
    ASSERT_TRUE(drainUntil(queue, [&] { return complete; })) << "the dummy driver plays in real time";
    EXPECT_FALSE(channel->playing());
}

// After awaitDecoding every load asked for, good or bad, is answered by the next drain.
TEST_F(SoundTest, AwaitedDecodesAreAnsweredByTheNextDrain) {
    writeWav(tmp / "long.wav", 2000);
    std::vector<std::unique_ptr<Sound>> sounds;
    int answered = 0;
    for (const fs::path& file : {tmp / "long.wav", tmp / "missing.wav", tmp / "long.wav"}) {
        auto sound = std::make_unique<Sound>(mixer);
        sound->addEventListener(Sound::COMPLETE, [&](const Event&) { ++answered; });
        sound->addEventListener(Sound::IO_ERROR, [&](const Event&) { ++answered; });
        sound->load(file);
        sounds.push_back(std::move(sound));
    }
    // With the decoder known to be done, a single drain has to deliver all three answers, so there
    // is no polling here. The missing file counts as answered too, through IO_ERROR.
    mixer.awaitDecoding();
    queue.drain();
    EXPECT_EQ(answered, 3);
    EXPECT_TRUE(sounds[0]->loaded());
    EXPECT_FALSE(sounds[1]->loaded());
    mixer.awaitDecoding(); // nothing asked for: returns at once
}

TEST_F(SoundTest, LoadFailuresAreErrorsWithTheirId) {
    std::ofstream(tmp / "noise.mp3") << "this is not a sound";
    // The length is given because the text holds zero bytes, at which a plain C string would end.
    // The 22 bytes stop inside the format chunk, right after the format tag and before the channel
    // count.
    std::ofstream(tmp / "cut.wav", std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0", 22);
    std::ofstream(tmp / "cut.ogg", std::ios::binary) << std::string("OggS\0\2\0\0\0\0", 10);
    // A header with no channels, then samples.
    std::ofstream(tmp / "silent.wav", std::ios::binary)
        << std::string("RIFF\x2c\0\0\0WAVEfmt \x10\0\0\0\1\0\0\0\x44\xac\0\0\x88\x58\1\0\2\0\x10\0data\4\0\0\0abcd", 48);
    // A file that is not there has its own id; files that exist but cannot be decoded share
    // DECODE_ERROR, whatever is wrong with them.
    struct Case {
        fs::path file;
        int id;
    } cases[] = {{tmp / "missing.wav", Files::FILE_NOT_FOUND},
                 {tmp / "noise.mp3", Sound::DECODE_ERROR},
                 {tmp / "cut.wav", Sound::DECODE_ERROR},
                 {tmp / "cut.ogg", Sound::DECODE_ERROR},
                 {tmp / "silent.wav", Sound::DECODE_ERROR}};
    for (const Case& c : cases) {
        Sound sound(mixer);
        Value error;
        sound.addEventListener(Sound::IO_ERROR, [&](const Event& e) { error = e.data(); });
        sound.load(c.file);
        // The error stays null until IO_ERROR brings its data, so it also serves as the sign that
        // the load was answered.
        ASSERT_TRUE(drainUntil(queue, [&] { return !error.isNull(); })) << c.file;
        EXPECT_EQ(error["errorID"].asInt(), c.id) << c.file;
        EXPECT_FALSE(sound.loaded());
        EXPECT_EQ(sound.play(), nullptr);
    }
}

TEST_F(SoundTest, StoppedChannelsDoNotReportCompletion) {
    auto sound = loaded(2000);
    // Three channels of one sound, two of them with a loop count, so stopping is also checked on
    // plays that would repeat. At 2 seconds the sound is long enough not to run out by itself
    // during the test.
    auto a = sound->play(0, -1);
    auto b = sound->play(0, 3);
    auto c = sound->play();
    ASSERT_TRUE(a && b && c);
    int completions = 0;
    for (auto* ch : {a.get(), b.get(), c.get()}) {
        ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](const Event&) { ++completions; });
    }
    // Only the test's clock moves, so the position is exactly 250 however long the test really
    // takes.
    clockMs += 250;
    a->stop();
    EXPECT_EQ(a->position(), 250);
    mixer.stopAll();
    ASSERT_TRUE(drainUntil(queue, [&] { return !a->playing() && !b->playing() && !c->playing(); }));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(a->position(), 250) << "a stopped channel keeps the position it reached";
}

TEST_F(SoundTest, StartPositionVolumeAndPositionByTheClock) {
    auto sound = loaded(1000);
    // Starts at 400 ms with a volume above the top of the range; -1 below then tries the other
    // end.
    auto ch = sound->play(400, 0, 2.0);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->volume(), 1.0) << "volume is clamped to 0..1";
    ch->setVolume(-1);
    EXPECT_EQ(ch->volume(), 0.0);
    EXPECT_EQ(ch->position(), 400);
    clockMs += 150;
    // The start position plus the time passed on the clock: 400 + 150.
    EXPECT_EQ(ch->position(), 550);
    EXPECT_EQ(sound->play(5000), nullptr) << "a start past the end leaves nothing to play";
    ch->stop();
}

TEST_F(SoundTest, ChannelsRunOutThenFreeUpAgain) {
    auto sound = loaded(2000);
    std::vector<std::shared_ptr<SoundChannel>> channels;
    // Plays until the mixer has no channel left and returns null. The channels are kept in the
    // vector because dropping one would stop it and free its place. The limit of 1000 ends the
    // loop should play never refuse.
    while (auto ch = sound->play()) {
        channels.push_back(ch);
        ASSERT_LT(channels.size(), 1000u);
    }
    EXPECT_FALSE(channels.empty());
    mixer.stopAll();
    ASSERT_TRUE(drainUntil(queue, [&] { return !channels.back()->playing(); }));
    auto again = sound->play();
    EXPECT_TRUE(again);
    channels.clear(); // dropping a playing channel stops it
    again.reset();
    queue.drain();
}

TEST_F(SoundTest, OnlyOneMixerAtATime) {
    // The fixture's mixer already holds the device, so this one has failed by the time its
    // constructor returns, with no awaitDecoding needed.
    SoundMixer second(queue, true);
    EXPECT_FALSE(second.available());
    EXPECT_EQ(second.device(), SoundMixer::Device::Failed);
    EXPECT_FALSE(second.error().empty());
    writeWav(tmp / "tap.wav", 60);
    Sound sound(second);
    Value error;
    sound.addEventListener(Sound::IO_ERROR, [&](const Event& e) { error = e.data(); });
    sound.load(tmp / "tap.wav");
    queue.drain();
    EXPECT_EQ(error["errorID"].asInt(), Sound::DECODE_ERROR) << "a load is answered, not left waiting";
}

// The device opens on the decoder thread; these openers hold it up until the test lets go.
TEST(SoundMixerOpening, LoadsAskedForWhileTheDeviceOpensAreAnsweredOnceItIsUp) {
    TempFolder tmp;
    MainThreadQueue queue;
    writeWav(tmp / "tap.wav", 60);
    writeWav(tmp / "music.wav", 4000);
    // Declared before the mixer, whose opener waits on it from the decoder thread. Up to
    // count_down the test uses EXPECT and not ASSERT: an early return would destroy the mixer
    // while its opener still waits for a gate nobody opens.
    std::latch gate(1);
    SoundMixer mixer(queue, true, {}, [&](std::string& error, const std::atomic<bool>& stopping) {
        gate.wait();
        return SoundMixer::openDevice(error, stopping);
    });
    EXPECT_EQ(mixer.device(), SoundMixer::Device::Opening);
    Sound tap(mixer), music(mixer);
    int complete = 0;
    for (Sound* sound : {&tap, &music}) {
        sound->addEventListener(Sound::COMPLETE, [&](const Event&) { ++complete; });
        sound->load(sound == &tap ? tmp / "tap.wav" : tmp / "music.wav");
    }
    mixer.stopAll(); // touches no half-open device
    queue.drain();
    // Both loads are still waiting: they are neither answered nor failed while the device is
    // opening.
    EXPECT_EQ(complete, 0);
    EXPECT_EQ(tap.play(), nullptr) << "nothing plays before the device is up";
    EXPECT_TRUE(mixer.error().empty());

    gate.count_down();
    mixer.awaitDecoding();
    queue.drain();
    ASSERT_TRUE(mixer.available()) << mixer.error();
    EXPECT_EQ(complete, 2);
    // The 4 second file is read from disk as it plays instead of being decoded whole.
    EXPECT_TRUE(music.streamed());
    auto channel = tap.play();
    ASSERT_TRUE(channel);
    bool ended = false;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](const Event&) { ended = true; });
    EXPECT_TRUE(drainUntil(queue, [&] { return ended; }));
}

TEST(SoundMixerOpening, ADeviceThatNeverComesFailsEveryLoad) {
    TempFolder tmp;
    MainThreadQueue queue;
    writeWav(tmp / "tap.wav", 60);
    // An opener reports failure by returning false and setting the text, which must turn up both
    // in the mixer's error and in the error of each load.
    SoundMixer mixer(queue, true, {}, [](std::string& error, const std::atomic<bool>&) {
        error = "no sound card";
        return false;
    });
    Sound sound(mixer);
    Value error;
    sound.addEventListener(Sound::IO_ERROR, [&](const Event& e) { error = e.data(); });
    sound.load(tmp / "tap.wav");
    mixer.awaitDecoding();
    queue.drain();
    EXPECT_EQ(mixer.device(), SoundMixer::Device::Failed);
    EXPECT_EQ(mixer.error(), "no sound card");
    EXPECT_EQ(error["errorID"].asInt(), Sound::DECODE_ERROR);
    EXPECT_NE(error["text"].asString().find("no sound card"), std::string::npos) << error.toJson();
    EXPECT_FALSE(sound.loaded());
    EXPECT_EQ(sound.play(), nullptr);
    mixer.stopAll();
}

// The game ends while the device is opening and it comes up only then: the mixer waits for
// it, closes it, and answers no load of the sounds that went first.
TEST(SoundMixerOpening, TakenDownWhileTheDeviceOpens) {
    TempFolder tmp;
    MainThreadQueue queue;
    writeWav(tmp / "tap.wav", 60);
    bool opened = false;
    {
        SoundMixer mixer(queue, true, {}, [&](std::string& error, const std::atomic<bool>& stopping) {
            // Blocks while the flag is false, so the opener goes on only once the mixer has been
            // told to stop, here by its destruction at the end of the block.
            stopping.wait(false);
            // A flag of its own that stays false, so openDevice is not told to stop and the device
            // really comes up late.
            const std::atomic<bool> goOn{false};
            opened = SoundMixer::openDevice(error, goOn);
            return opened;
        });
        // Declared after the mixer and so destroyed before it: the sound is already gone when the
        // device opens.
        Sound sound(mixer);
        sound.addEventListener(Sound::COMPLETE, [](const Event&) { ADD_FAILURE() << "answered after it went"; });
        sound.load(tmp / "tap.wav");
    }
    EXPECT_TRUE(opened);
    // SDL_mixer returns how many times the device is open, so 0 means the late opening was matched
    // by a close.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the device is closed again";
    // An answer left in the queue for the destroyed sound would run here and reach ADD_FAILURE.
    queue.drain();
    // And the process can open it again.
    SoundMixer again(queue, true);
    again.awaitDecoding();
    EXPECT_TRUE(again.available()) << again.error();
}

// A PCM WAV of `frames` frames whose samples are 16-bit values known from their frame number,
// written as 16 or 24 bits or as 32-bit floats; the right side of a stereo file is the left's negative.
std::int16_t sampleAt(std::uint64_t frame) { return static_cast<std::int16_t>(1000 + frame * 37 % 3000); }
// A non-zero `declared` goes into the header as the data size in place of the real one, which
// makes a file that ends early. The sample values run from 1000 to 3999 (frame 0 gives 1000, frame
// 1 gives 1037, frame 82 gives 1034), so none is zero and the start of a play can be told from
// silence. They repeat every 3000 frames.
void writePattern(const fs::path& file, int channels, int bits, std::uint64_t frames, std::uint32_t declared = 0) {
    std::string data;
    for (std::uint64_t i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            const int v = c == 0 ? sampleAt(i) : -sampleAt(i);
            if (bits == 32) {
                // Dividing by 32768 brings the 16-bit value into the -1 to 1 range of float
                // samples.
                const float f = static_cast<float>(v) / 32768.0f;
                data.append(reinterpret_cast<const char*>(&f), 4);
                continue;
            }
            if (bits == 24) data.push_back('\0'); // the low byte a 16-bit mix drops
            data.push_back(static_cast<char>(v & 0xff));
            data.push_back(static_cast<char>((v >> 8) & 0xff));
        }
    }
    // Bytes per frame: stereo at 24 bits gives 2 * 24 / 8 = 6.
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    const auto bytes = declared != 0 ? declared : static_cast<std::uint32_t>(data.size());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    // WAV format tag 3 is floating point, 1 is integer PCM.
    u16(bits == 32 ? 3 : 1);
    u16(static_cast<std::uint16_t>(channels));
    u32(44100);
    u32(44100u * align);
    u16(align);
    u16(static_cast<std::uint16_t>(bits));
    out << "data";
    u32(bytes);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// What the device is sent, after every channel is mixed: 16-bit stereo at 44.1 kHz.
struct Heard {
    // SDL calls take on its audio thread while the test reads the samples, so both sides lock.
    std::mutex mutex;
    std::vector<std::int16_t> samples;
    // A static function because SDL_mixer takes a plain C callback; the Heard comes back through
    // the user pointer. The length is in bytes, so there are len / 2 samples.
    static void take(void* self, Uint8* stream, int len) {
        auto* heard = static_cast<Heard*>(self);
        std::lock_guard lock(heard->mutex);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        heard->samples.insert(heard->samples.end(), s, s + len / 2);
    }
    // The frames from the first sound on.
    std::vector<std::int16_t> sounding() {
        std::lock_guard lock(mutex);
        const auto first = std::find_if(samples.begin(), samples.end(), [](std::int16_t v) { return v != 0; });
        // Steps back to an even index so that the result starts with a left sample: a first sound
        // at index 1025 starts the copy at 1024. While all is silent, first is the end and the
        // result is empty.
        return {first - (first - samples.begin()) % 2, samples.end()};
    }
};

class SoundHeardTest : public SoundTest {
protected:
    Heard heard;
    void SetUp() override {
        SoundTest::SetUp();
        // Hooked up after the base SetUp, which waits until the device is open.
        Mix_SetPostMix(&Heard::take, &heard);
    }
    // The hook has to go before the members do: heard belongs to the derived class and is
    // destroyed before the mixer, so the audio thread would otherwise write into a dead object.
    void TearDown() override { Mix_SetPostMix(nullptr, nullptr); }
    std::unique_ptr<Sound> load(const fs::path& file) {
        auto sound = std::make_unique<Sound>(mixer);
        bool done = false;
        sound->addEventListener(Sound::COMPLETE, [&](const Event&) { done = true; });
        sound->load(file);
        EXPECT_TRUE(drainUntil(queue, [&] { return done; })) << file;
        return sound;
    }
    // Waits until `frames` stereo frames have sounded, then compares them with the file's samples
    // from `startFrame` on, the part from there repeated when the play loops.
    void expectHeard(std::uint64_t frames, int channels, std::uint64_t startFrame, std::uint64_t fileFrames,
                     const std::string& name, int tolerance = 0) {
        // Two samples per frame. The wait has to cover real playing time: the longest comparison,
        // 13230 frames, is 300 ms. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(drainUntil(queue, [&] { return heard.sounding().size() >= frames * 2; }, std::chrono::seconds(5))) << name;
        const std::vector<std::int16_t> got = heard.sounding();
        std::uint64_t wrong = 0, firstWrong = 0;
        for (std::uint64_t i = 0; i < frames; ++i) {
            // A repeat goes back to the start position, not to the file's beginning. Starting at
            // 3100 ms is frame 136710, which leaves 4410 frames of 141120, so i = 4410 is frame
            // 136710 again.
            const std::uint64_t frame = startFrame + i % (fileFrames - startFrame);
            const std::int16_t left = sampleAt(frame);
            // A mono file must sound the same on both sides.
            const auto right = static_cast<std::int16_t>(channels == 2 ? -left : left);
            if (std::abs(got[i * 2] - left) > tolerance || std::abs(got[i * 2 + 1] - right) > tolerance) {
                if (wrong++ == 0) firstWrong = i;
            }
        }
        EXPECT_EQ(wrong, 0u) << name << ": first wrong frame " << firstWrong;
    }
};

TEST_F(SoundHeardTest, PlaysTheFilesSamplesUnchanged) {
    // Files of 4410 frames (100 ms) are expected to be decoded whole, those of 141120 frames (3.2
    // s) to be streamed. Looping cases compare more frames than one pass holds, so the join is
    // checked as well.
    struct Case {
        const char* name;
        int channels;
        int bits;
        std::uint64_t fileFrames;
        double startMs;
        int loops;
        bool streamed;
        std::uint64_t heardFrames; // compared, from the start of the play
        int tolerance;             // SDL's converter goes through floats
    } cases[] = {
        {"mono effect", 1, 16, 4410, 0, 0, false, 4410, 0},
        {"stereo effect played twice", 2, 16, 4410, 0, 1, false, 8820, 0},
        {"effect from a start position, repeated", 1, 16, 4410, 50, 1, false, 4410, 0},
        {"24-bit file decoded whole", 2, 24, 4410, 0, 0, false, 4410, 1},
        {"float effect through the converter", 1, 32, 4410, 0, 1, false, 8820, 1},
        {"float music through the converter", 2, 32, 141120, 1000, 0, true, 8820, 1},
        {"music read from its file", 1, 16, 141120, 0, 0, true, 13230, 0},
        {"music from a start position", 2, 16, 141120, 2500, 0, true, 13230, 0},
        {"music's last part repeated", 1, 16, 141120, 3100, 2, true, 8820, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        const fs::path file = tmp / ("case" + std::to_string(n++) + ".wav");
        writePattern(file, c.channels, c.bits, c.fileFrames);
        auto sound = load(file);
        ASSERT_TRUE(sound->loaded()) << c.name;
        EXPECT_EQ(sound->streamed(), c.streamed) << c.name;
        EXPECT_NEAR(sound->length(), c.fileFrames / 44.1, 0.1) << c.name;
        {
            std::lock_guard lock(heard.mutex);
            // Drops what earlier cases left, so that the first sound found belongs to this play.
            heard.samples.clear();
        }
        auto channel = sound->play(c.startMs, c.loops);
        ASSERT_TRUE(channel) << c.name;
        expectHeard(c.heardFrames, c.channels, static_cast<std::uint64_t>(c.startMs * 44.1), c.fileFrames, c.name,
                    c.tolerance);
        channel->stop();
    }
}

TEST_F(SoundHeardTest, StreamedMusicStopsWithoutCompletionAndResumesWhereItWas) {
    writePattern(tmp / "music.wav", 1, 16, 141120);
    auto sound = load(tmp / "music.wav");
    ASSERT_TRUE(sound->streamed());
    auto first = sound->play();
    ASSERT_TRUE(first);
    int completions = 0;
    first->addEventListener(SoundChannel::SOUND_COMPLETE, [&](const Event&) { ++completions; });
    ASSERT_TRUE(drainUntil(queue, [&] { return !heard.sounding().empty(); }));
    // The position follows this clock and not the samples already mixed, so the stop is at 1200 ms
    // although far less has been heard.
    clockMs += 1200;
    first->stop();
    ASSERT_TRUE(drainUntil(queue, [&] { return !first->playing(); }));
    EXPECT_EQ(first->position(), 1200);
    EXPECT_EQ(completions, 0);
    {
        std::lock_guard lock(heard.mutex);
        heard.samples.clear();
    }
    auto resumed = sound->play(first->position());
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->position(), 1200);
    // Resuming at 1200 ms means frame 1200 * 44.1 = 52920.
    expectHeard(4410, 1, 52920, 141120, "resumed");
}

TEST_F(SoundHeardTest, StreamedFileThatGoesAwayOrIsCutShort) {
    // Declares 5 s of samples but holds 3.2 s: it plays what it holds.
    writePattern(tmp / "cut.wav", 1, 16, 141120, 441000);
    auto cut = load(tmp / "cut.wav");
    ASSERT_TRUE(cut->streamed());
    // The length comes from the bytes present: 282240 bytes are 141120 frames, or 3200 ms, where
    // the declared 441000 would make 5000.
    EXPECT_NEAR(cut->length(), 3200, 0.1);
    auto end = cut->play(3150);
    ASSERT_TRUE(end);
    bool complete = false;
    end->addEventListener(SoundChannel::SOUND_COMPLETE, [&](const Event&) { complete = true; });
    ASSERT_TRUE(drainUntil(queue, [&] { return complete; }));
    // From 3150 ms, frame 138915, exactly 2205 frames are left, so this compares everything up to
    // the real end.
    expectHeard(2205, 1, 138915, 141120, "cut");

    writePattern(tmp / "gone.wav", 1, 16, 141120);
    auto gone = load(tmp / "gone.wav");
    ASSERT_TRUE(gone->streamed());
    // Removed after the load: a streamed sound needs its file again for each play, yet it still
    // counts as loaded.
    fs::remove(tmp / "gone.wav");
    EXPECT_EQ(gone->play(), nullptr) << "a play of a file that went away is skipped";
    EXPECT_TRUE(gone->loaded());
}

} // namespace
} // namespace wsp
