/*
 * Plays small generated files through VideoStream and VideoTexture and checks the events, the
 * drawn pictures and the errors. Playback time is faked: a test sets a millisecond counter, then
 * drains the main-thread queue until the expected state is reached or the wait gives up. Playback
 * bundles queue, clock, stream, texture and event log for one play. Tests compare the log as one
 * string, such as "metadata start first stop", and sample the middle pixel of the drawn picture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <set>

#include "TestVideo.h"
#include "platform/display/Image.h"
#include "platform/display/RecordingBackend.h"
#include "platform/files/Files.h"
#include "platform/support/HeadlessRender.h"
#include "platform/testsupport/Drain.h"
#include "platform/video/VideoStream.h"
#include "platform/video/VideoTexture.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using test::Colour;
using test::VideoSpec;
using testing::drainUntil;
using testing::TempFolder;

// Far enough apart that lossy codecs cannot turn one into another.
const std::vector<Colour> kColours = {
    {230, 30, 30}, {30, 200, 30},  {30, 30, 230},   {230, 230, 30}, {30, 230, 230}, {230, 30, 230},
    {240, 240, 240}, {20, 20, 20}, {128, 128, 128}, {240, 140, 20}, {120, 40, 180}, {20, 120, 120},
};
// Allowed difference per channel. The closest two colours, (128, 128, 128) and (120, 40, 180),
// still differ by 88 in green, more than twice this limit, so one shown colour cannot match two
// entries of the list.
constexpr int kTolerance = 24;

// Drains as the runtime would for a while, for checks that something does not happen.
void drainFor(MainThreadQueue& queue, int ms) {
    // The condition never holds, so this drains for the full time and the result carries no news.
    drainUntil(queue, [] { return false; }, std::chrono::milliseconds(ms));
}

// One play of one file, with its events in order and the texture drawn headless.
class Playback {
public:
    Playback(int width, int height) : render(width, height) {
        // The listeners and the clock capture this, so a Playback must stay where it was built and
        // cannot be copied or moved.
        stream.addEventListener(VideoStream::METADATA, [this](const Event& e) {
            log.push_back("metadata");
            metadata = e.data();
        });
        stream.addEventListener(VideoStream::STATUS,
                                [this](const Event& e) { log.push_back(e.data()["code"].asString()); });
        stream.addEventListener(VideoStream::ASYNC_ERROR, [this](const Event& e) {
            log.push_back("error");
            error = e.data();
        });
        texture = std::make_unique<VideoTexture>(*render.backend, stream, [this](const TexturePtr& t) {
            log.push_back("first");
            render.stage->addChild(std::make_shared<Image>(t));
        });
    }
    // The stop must be the newest entry: an event logged after it makes this false again.
    bool ended() const { return !log.empty() && log.back() == VideoStream::STOP; }
    bool first() const { return texture->texture() != nullptr; }
    // The colour in the middle of the drawn picture.
    Colour shown() {
        // Draws the stage anew on each call; one pixel is enough because the test pictures are
        // solid colours.
        const PixelImage frame = render.draw();
        const std::uint8_t* p = frame.pixel(frame.width / 2, frame.height / 2);
        return {p[0], p[1], p[2]};
    }

    std::uint64_t clockMs = 1000;
    // The order of these members matters: the stream uses the queue, and the texture uses the
    // backend and the stream, so each is built after what it uses and destroyed before it.
    MainThreadQueue queue;
    test::HeadlessRender render;
    VideoStream stream{queue, [this] { return clockMs; }};
    std::unique_ptr<VideoTexture> texture;
    std::vector<std::string> log;
    Value metadata;
    Value error;
};

::testing::AssertionResult near(Colour actual, Colour expected) {
    // The limit is inclusive and per channel: 206 passes for an expected 230, 205 does not.
    if (std::abs(actual.r - expected.r) <= kTolerance && std::abs(actual.g - expected.g) <= kTolerance &&
        std::abs(actual.b - expected.b) <= kTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shows (" << actual.r << "," << actual.g << "," << actual.b
                                         << "), expected (" << expected.r << "," << expected.g << ","
                                         << expected.b << ")";
}

std::string joined(const std::vector<std::string>& log) {
    std::string s;
    for (const std::string& entry : log) s += (s.empty() ? "" : " ") + entry;
    return s;
}

TEST(VideoStream, ShowsTheNewestDuePictureAndStopsAfterTheLastHasHadItsTime) {
    TempFolder tmp;
    const fs::path file = tmp / "intro.mp4";
    ASSERT_EQ(test::writeTestVideo(file, {"mp4", "mpeg4", 64, 48, 10, 2}, kColours), "");

    Playback p(64, 48);
    p.stream.play(file);
    ASSERT_TRUE(drainUntil(p.queue, [&] { return p.first(); })) << joined(p.log);
    EXPECT_EQ(joined(p.log), "metadata start first");
    EXPECT_EQ(p.metadata["width"].asInt(), 64);
    EXPECT_EQ(p.metadata["height"].asInt(), 48);
    // 12 pictures of 100 ms make 1200, give or take one picture.
    EXPECT_NEAR(p.metadata["duration"].asNumber(), 1200, 100);
    EXPECT_EQ(p.texture->texture()->width(), 64);
    EXPECT_EQ(p.texture->texture()->height(), 48);
    EXPECT_TRUE(near(p.shown(), kColours[0]));

    // Pictures are 100 ms apart; the clock started with the first one. Pictures stored out of
    // order (B-frames) must come out in display order; skipped ones are never shown late.
    const struct Step {
        std::uint64_t atMs;
        int picture;
    } steps[] = {{0, 0}, {99, 0}, {150, 1}, {420, 4}, {430, 4}, {999, 9}, {1100, 11}, {1199, 11}};
    // Collects the stream times seen while waiting. The expected picture is atMs / 100 rounded
    // down, so the step from 150 to 420 goes from picture 1 to 4, and neither 200 nor 300 may turn
    // up here.
    std::set<double> seen;
    for (const Step& step : steps) {
        // The fake clock read 1000 when the first picture came, so the steps are offsets from
        // there.
        p.clockMs = 1000 + step.atMs;
        ASSERT_TRUE(drainUntil(p.queue, [&] {
            seen.insert(p.stream.time());
            return p.stream.time() >= step.picture * 100;
        })) << "at " << step.atMs << " ms still on " << p.stream.time();
        // The wait above only proves that the picture was reached; this extra drain shows that the
        // stream does not run on past it.
        drainFor(p.queue, 30);
        EXPECT_EQ(p.stream.time(), step.picture * 100) << "at " << step.atMs << " ms";
        EXPECT_TRUE(near(p.shown(), kColours[static_cast<std::size_t>(step.picture)])) << "at " << step.atMs << " ms";
    }
    EXPECT_EQ(seen.count(200), 0u) << "a picture whose time had passed was shown";
    EXPECT_EQ(seen.count(300), 0u) << "a picture whose time had passed was shown";
    EXPECT_FALSE(p.ended()) << "the last picture still has its time";
    EXPECT_TRUE(p.stream.playing());

    // The last picture starts at 1100 and lasts 100 ms, so 1199 still shows it and 1200 is the
    // first moment to stop.
    p.clockMs = 1000 + 1200;
    ASSERT_TRUE(drainUntil(p.queue, [&] { return p.ended(); }));
    drainFor(p.queue, 30);
    EXPECT_EQ(joined(p.log), "metadata start first stop");
    EXPECT_FALSE(p.stream.playing());
    EXPECT_TRUE(near(p.shown(), kColours.back())) << "the texture keeps the last picture";
}

TEST(VideoStream, EveryContainerAndCodecShowsItsPicturesInOrder) {
    // Sizes that are not multiples of 16 catch row strides taken for the width.
    const VideoSpec specs[] = {
        {"mp4", "mpeg4", 64, 48, 25, 0},
        {"avi", "mjpeg", 66, 38, 10, 0},
        {"matroska", "ffv1", 30, 20, 30, 0},
        {"mp4", "mpeg4", 34, 18, 10, 1},
    };
    const std::vector<Colour> colours(kColours.begin(), kColours.begin() + 6);
    for (const VideoSpec& video : specs) {
        SCOPED_TRACE(std::string(video.container) + "/" + video.codec + " " + std::to_string(video.width) + "x" +
                     std::to_string(video.height));
        TempFolder tmp;
        // The name has no extension, so it gives no hint of the container.
        const fs::path file = tmp / "movie";
        ASSERT_EQ(test::writeTestVideo(file, video, colours), "");
        Playback p(video.width, video.height);
        p.stream.play(file);
        ASSERT_TRUE(drainUntil(p.queue, [&] { return p.first(); })) << joined(p.log);
        EXPECT_EQ(p.texture->texture()->width(), video.width);
        EXPECT_EQ(p.texture->texture()->height(), video.height);
        EXPECT_TRUE(near(p.shown(), colours.front()));
        const double frameMs = 1000.0 / video.fps;
        for (std::size_t i = 1; i < colours.size(); ++i) {
            // Aims at the middle of picture i, away from rounding at its edges: at 30 a second,
            // picture 1 covers 33.3 to 66.7 ms and the clock is set to 1000 + 50.
            p.clockMs = 1000 + static_cast<std::uint64_t>((static_cast<double>(i) + 0.5) * frameMs);
            // The 1 ms of slack allows for containers with coarse time stamps, where 33.3 may be
            // stored as 33.
            ASSERT_TRUE(drainUntil(p.queue, [&] { return p.stream.time() >= static_cast<double>(i) * frameMs - 1; }));
            EXPECT_TRUE(near(p.shown(), colours[i])) << "picture " << i;
        }
        p.clockMs += 10'000;
        ASSERT_TRUE(drainUntil(p.queue, [&] { return p.ended(); })) << joined(p.log);
        EXPECT_EQ(joined(p.log), "metadata start first stop");
    }
}

// A 16-bit mono PCM WAV: a real media file with no picture.
void writeWav(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as they lie in memory; WAV wants them little-endian, so this relies on a
    // little-endian host.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The size counts what follows this field: 4 for WAVE, 8 + 16 for the format chunk, 8 for the
    // data header and 800 of samples.
    u32(36 + 800);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    // 8000 samples a second of 2 bytes each make 16000 bytes a second, so the 800 bytes of data
    // are 50 ms of silence.
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out << "data";
    u32(800);
    out << std::string(800, '\0');
}

TEST(VideoStream, FilesThatCannotPlayEndAtOnceWithAnErrorAndNoPicture) {
    TempFolder tmp;
    // The unnamed streams close at the end of their statement, so the files are complete before
    // anything plays them.
    std::ofstream(tmp / "empty.mp4").close();
    std::ofstream(tmp / "text.mp4") << "this is not a movie, only some words that look nothing like one";
    {
        std::ofstream noise(tmp / "noise.mp4", std::ios::binary);
        for (int i = 0; i < 20000; ++i) noise.put(static_cast<char>((i * 7919 + 13) % 251));
    }
    ASSERT_EQ(test::writeTestVideo(tmp / "cut.mp4", {"mp4", "mpeg4"}, kColours), "");
    fs::resize_file(tmp / "cut.mp4", fs::file_size(tmp / "cut.mp4") / 2); // its index is at the end
    writeWav(tmp / "sound.wav");
    fs::create_directory(tmp / "folder.mp4");
    std::ofstream(tmp / "locked.mp4") << "x";
    fs::permissions(tmp / "locked.mp4", fs::perms::none);

    struct Case {
        const char* name;
        int errorID;
    };
    std::vector<Case> cases = {
        {"missing.mp4", Files::FILE_NOT_FOUND}, {"empty.mp4", VideoDecoder::DECODE_ERROR},
        {"text.mp4", VideoDecoder::DECODE_ERROR}, {"noise.mp4", VideoDecoder::DECODE_ERROR},
        {"cut.mp4", VideoDecoder::DECODE_ERROR}, {"sound.wav", VideoDecoder::DECODE_ERROR},
        {"folder.mp4", VideoDecoder::DECODE_ERROR},
    };
    if (geteuid() != 0) cases.push_back({"locked.mp4", Files::ACCESS_DENIED}); // root reads anything
    for (const Case& c : cases) {
        Playback p(64, 48);
        p.stream.play(tmp / c.name);
        ASSERT_TRUE(drainUntil(p.queue, [&] { return p.ended(); })) << c.name << ": " << joined(p.log);
        drainFor(p.queue, 20);
        // Neither metadata nor start may be logged: a file that cannot be opened or decoded gives
        // one error and then the stop.
        EXPECT_EQ(joined(p.log), "error stop") << c.name;
        EXPECT_EQ(p.error["errorID"].asInt(), c.errorID) << c.name << ": " << p.error["text"].asString();
        EXPECT_NE(p.error["text"].asString().find(c.name), std::string::npos) << p.error["text"].asString();
        EXPECT_EQ(p.texture->texture(), nullptr) << c.name;
        EXPECT_FALSE(p.stream.playing()) << c.name;
    }
}

TEST(VideoStream, AFileCutShortShowsWhatItHasThenStops) {
    TempFolder tmp;
    const fs::path file = tmp / "cut.mkv";
    ASSERT_EQ(test::writeTestVideo(file, {"matroska", "ffv1"}, kColours), "");
    // Matroska can be read from the front without the end of the file, so the first pictures
    // survive the loss of the last 30 percent.
    fs::resize_file(file, fs::file_size(file) * 7 / 10);
    Playback p(64, 48);
    p.stream.play(file);
    ASSERT_TRUE(drainUntil(p.queue, [&] { return p.first(); })) << joined(p.log) << " " << p.error["text"].asString();
    EXPECT_TRUE(near(p.shown(), kColours[0]));
    p.clockMs += 10'000;
    ASSERT_TRUE(drainUntil(p.queue, [&] { return p.ended(); })) << joined(p.log);
    EXPECT_FALSE(near(p.shown(), kColours.back())) << "the last pictures were cut off";
}

TEST(VideoStream, ARendererThatRefusesTheNextPictureEndsTheMovieWithAnError) {
    TempFolder tmp;
    const fs::path file = tmp / "intro.mp4";
    ASSERT_EQ(test::writeTestVideo(file, {"mp4", "mpeg4"}, kColours), "");
    MainThreadQueue queue;
    std::uint64_t clockMs = 0;
    test::RecordingBackend backend; // keeps no pixels and cannot update a texture
    VideoStream stream(queue, [&] { return clockMs; });
    std::vector<std::string> log;
    Value error;
    // There is no metadata listener here, so the log begins with start.
    stream.addEventListener(VideoStream::STATUS, [&](const Event& e) { log.push_back(e.data()["code"].asString()); });
    stream.addEventListener(VideoStream::ASYNC_ERROR, [&](const Event& e) {
        log.push_back("error");
        error = e.data();
    });
    int firsts = 0;
    VideoTexture texture(backend, stream, [&](const TexturePtr&) { ++firsts; });
    stream.play(file);
    ASSERT_TRUE(drainUntil(queue, [&] { return firsts == 1; }));
    // Picture 1 is due at 100 ms. The first picture only needed a new texture; this one has to
    // update it, which the backend cannot do.
    clockMs = 150;
    ASSERT_TRUE(drainUntil(queue, [&] { return !stream.playing(); })) << joined(log);
    EXPECT_EQ(joined(log), "start error stop");
    EXPECT_EQ(error["errorID"].asInt(), VideoDecoder::DECODE_ERROR);
    EXPECT_NE(error["text"].asString().find("refused"), std::string::npos) << error["text"].asString();
    EXPECT_EQ(firsts, 1);
}

TEST(VideoStream, ClosingOrGoingAwayMidPlayIsSilentInAnyOrder) {
    TempFolder tmp;
    const fs::path file = tmp / "intro.mp4";
    ASSERT_EQ(test::writeTestVideo(file, {"mp4", "mpeg4"}, kColours), "");

    {
        // Closed while the worker waits with pictures ahead: nothing more is heard, and a new
        // play starts from the first picture.
        Playback p(64, 48);
        p.stream.play(file);
        ASSERT_TRUE(drainUntil(p.queue, [&] { return p.first(); }));
        drainFor(p.queue, 30);
        p.stream.close();
        // Had the play still been running, this jump would have taken it past its end and logged a
        // stop.
        p.clockMs += 10'000;
        drainFor(p.queue, 30);
        EXPECT_EQ(joined(p.log), "metadata start first");
        EXPECT_FALSE(p.stream.playing());

        p.log.clear();
        p.stream.play(file);
        // The clock now reads 11000, yet the new play counts from its own first picture, so its
        // time is 0.
        ASSERT_TRUE(drainUntil(p.queue, [&] { return p.stream.time() == 0; }));
        EXPECT_TRUE(near(p.shown(), kColours[0]));
        EXPECT_EQ(joined(p.log), "metadata start") << "the texture has had its first picture already";
    }
    {
        // A texture that was taken over goes away without unhooking its successor; once that
        // one goes too, the stream plays on with nothing to draw into.
        Playback p(64, 48);
        int successorFirsts = 0;
        auto successor =
            std::make_unique<VideoTexture>(*p.render.backend, p.stream, [&](const TexturePtr&) { ++successorFirsts; });
        p.texture.reset();
        p.stream.play(file);
        ASSERT_TRUE(drainUntil(p.queue, [&] { return successorFirsts == 1; }));
        successor.reset();
        p.clockMs += 10'000;
        ASSERT_TRUE(drainUntil(p.queue, [&] { return p.ended(); }));
    }
    {
        // The stream goes first, with its posts still queued; the texture outlives it.
        MainThreadQueue queue;
        auto backend = createRenderBackend(RenderBackendKind::Software, 64, 48);
        ASSERT_TRUE(backend);
        // The clock stands at 0, so the movie cannot reach its end before the stream is destroyed.
        auto stream = std::make_unique<VideoStream>(queue, [] { return std::uint64_t{0}; });
        VideoTexture texture(*backend, *stream, {});
        stream->play(file);
        drainFor(queue, 20);
        stream.reset();
        // Runs whatever the stream had posted; those calls must cope with its being gone. Queue,
        // backend and texture are still alive here.
        drainFor(queue, 20);
        EXPECT_FALSE(queue.hasPending());
    }
    {
        // The first-picture callback closes the stream, as a skipped movie would.
        Playback p(64, 48);
        // This texture replaces Playback's own as the receiver of pictures, so no "first" is
        // logged. The close happens while the stream's picture is still being delivered, and it
        // adds no stop to the log.
        VideoTexture closing(*p.render.backend, p.stream, [&](const TexturePtr&) { p.stream.close(); });
        p.stream.play(file);
        ASSERT_TRUE(drainUntil(p.queue, [&] { return closing.texture() != nullptr; }));
        drainFor(p.queue, 30);
        EXPECT_FALSE(p.stream.playing());
        EXPECT_EQ(joined(p.log), "metadata start");
    }
}

} // namespace
} // namespace wsp
