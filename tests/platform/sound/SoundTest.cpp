#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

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
    const int frames = rate * ms / 1000;
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate));
        samples.push_back(v);
        samples.push_back(v);
    }
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(2);
    u32(static_cast<std::uint32_t>(rate));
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
    SoundMixer mixer{queue, true, [this] { return clockMs; }};

    void SetUp() override { ASSERT_TRUE(mixer.available()) << mixer.error(); }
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
    mixer.awaitDecoding();
    queue.drain();
    EXPECT_EQ(answered, 3);
    EXPECT_TRUE(sounds[0]->loaded());
    EXPECT_FALSE(sounds[1]->loaded());
    mixer.awaitDecoding(); // nothing asked for: returns at once
}

TEST_F(SoundTest, LoadFailuresAreErrorsWithTheirId) {
    std::ofstream(tmp / "noise.mp3") << "this is not a sound";
    std::ofstream(tmp / "cut.wav", std::ios::binary) << std::string("RIFF\x24\0\0\0WAVEfmt \x10\0\0\0\1\0", 22);
    std::ofstream(tmp / "cut.ogg", std::ios::binary) << std::string("OggS\0\2\0\0\0\0", 10);
    struct Case {
        fs::path file;
        int id;
    } cases[] = {{tmp / "missing.wav", Files::FILE_NOT_FOUND},
                 {tmp / "noise.mp3", Sound::DECODE_ERROR},
                 {tmp / "cut.wav", Sound::DECODE_ERROR},
                 {tmp / "cut.ogg", Sound::DECODE_ERROR}};
    for (const Case& c : cases) {
        Sound sound(mixer);
        Value error;
        sound.addEventListener(Sound::IO_ERROR, [&](const Event& e) { error = e.data(); });
        sound.load(c.file);
        ASSERT_TRUE(drainUntil(queue, [&] { return !error.isNull(); })) << c.file;
        EXPECT_EQ(error["errorID"].asInt(), c.id) << c.file;
        EXPECT_FALSE(sound.loaded());
        EXPECT_EQ(sound.play(), nullptr);
    }
}

TEST_F(SoundTest, StoppedChannelsDoNotReportCompletion) {
    auto sound = loaded(2000);
    auto a = sound->play(0, -1);
    auto b = sound->play(0, 3);
    auto c = sound->play();
    ASSERT_TRUE(a && b && c);
    int completions = 0;
    for (auto* ch : {a.get(), b.get(), c.get()}) {
        ch->addEventListener(SoundChannel::SOUND_COMPLETE, [&](const Event&) { ++completions; });
    }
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
    auto ch = sound->play(400, 0, 2.0);
    ASSERT_TRUE(ch);
    EXPECT_EQ(ch->volume(), 1.0) << "volume is clamped to 0..1";
    ch->setVolume(-1);
    EXPECT_EQ(ch->volume(), 0.0);
    EXPECT_EQ(ch->position(), 400);
    clockMs += 150;
    EXPECT_EQ(ch->position(), 550);
    EXPECT_EQ(sound->play(5000), nullptr) << "a start past the end leaves nothing to play";
    ch->stop();
}

TEST_F(SoundTest, ChannelsRunOutThenFreeUpAgain) {
    auto sound = loaded(2000);
    std::vector<std::shared_ptr<SoundChannel>> channels;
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
    SoundMixer second(queue, true);
    EXPECT_FALSE(second.available());
    EXPECT_FALSE(second.error().empty());
}

} // namespace
} // namespace wsp
