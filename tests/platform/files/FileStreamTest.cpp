/*
 * Runs a FileStream on real files in a temporary folder and compares the events it sends, the
 * bytes it counts and the content left on disk. Calls on the stream return before the work is
 * done; results reach the listeners when the test drains the MainThreadQueue, so a test waits with
 * drainUntil for a closing event before it judges the outcome. Folder, queue, stream and Recorder
 * are declared in that order and destroyed in reverse, so the stream ends while its queue and
 * folder still exist.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/FileStream.h"
#include "platform/files/Files.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::drainUntil;
using testing::TempFolder;

// Records every event of a stream as "type" or "type:detail".
struct Recorder {
    // Both lists grow together, so data[i] is the payload of events[i].
    std::vector<std::string> events;
    std::vector<Value> data;
    // The listeners capture this, so a Recorder must stay where it was built for as long as the
    // stream can send events.
    explicit Recorder(FileStream& s) {
        for (const char* t : {FileStream::PROGRESS, FileStream::COMPLETE, FileStream::OUTPUT_PROGRESS,
                              FileStream::CLOSE, FileStream::IO_ERROR}) {
            s.addEventListener(t, [this](const Event& e) {
                std::string entry = e.type();
                if (e.type() == FileStream::OUTPUT_PROGRESS) entry += ":" + std::to_string(e.data()["bytesPending"].asInt());
                if (e.type() == FileStream::IO_ERROR) entry += ":" + std::to_string(e.data()["errorID"].asInt());
                events.push_back(entry);
                data.push_back(e.data());
            });
        }
    }
    // Matches the start of an entry, so "outputProgress" finds "outputProgress:0", while
    // "progress" does not.
    bool has(const std::string& type) const {
        for (const auto& e : events) {
            if (e.rfind(type, 0) == 0) return true;
        }
        return false;
    }
};

TEST(FileStream, WriteReplacesTheFileOnlyWhenClosed) {
    TempFolder tmp;
    std::ofstream(tmp / "state") << "old";
    MainThreadQueue queue;
    FileStream stream(queue);
    Recorder rec(stream);
    stream.openAsync(tmp / "state", FileMode::Write);
    stream.writeUTFBytes("{\"new\":");
    stream.writeUTFBytes("true}");
    // 7 bytes from the first write and 5 from the second, counted before either is reported as
    // written.
    EXPECT_EQ(stream.bytesPending(), 12u);
    // Everything written so far has reached the worker; the old file still stands.
    queue.drain();
    EXPECT_EQ(Files::readText(tmp / "state"), "old");
    stream.close();
    ASSERT_TRUE(drainUntil(queue, [&] { return rec.has(FileStream::CLOSE); }));
    // Write mode reports its output once, with nothing pending, and not once for each of the two
    // writes.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"outputProgress:0", "close"}));
    EXPECT_EQ(Files::readText(tmp / "state"), "{\"new\":true}");
    EXPECT_EQ(Files::list(tmp.path()).size(), 1u) << "temporary file left behind";
}

TEST(FileStream, WriteFailureReportsTheIdAndLeavesNothing) {
    TempFolder tmp;
    MainThreadQueue queue;
    FileStream stream(queue);
    Recorder rec(stream);
    // Opening for writing does not throw here, unlike a read of a missing file; the missing folder
    // shows up later as an event.
    stream.openAsync(tmp / "no_folder/state", FileMode::Write);
    stream.writeUTFBytes("x");
    stream.close();
    ASSERT_TRUE(drainUntil(queue, [&] { return rec.has(FileStream::IO_ERROR); }));
    // A second drain brings out events that come after the error, so a stray "close" would fail
    // the comparison below.
    queue.drain();
    EXPECT_EQ(rec.events, std::vector<std::string>{"ioError:3003"});
    EXPECT_EQ(rec.data[0]["kind"].asString(), "io");
    EXPECT_FALSE(Files::exists(tmp / "no_folder"));
}

TEST(FileStream, ReadLoadsAllBytesThenCompletes) {
    TempFolder tmp;
    const std::string text(200'000, 'z');
    std::ofstream(tmp / "big") << text;
    MainThreadQueue queue;
    FileStream stream(queue);
    Recorder rec(stream);
    stream.openAsync(tmp / "big", FileMode::Read);
    ASSERT_TRUE(drainUntil(queue, [&] { return rec.has(FileStream::COMPLETE); }));
    EXPECT_EQ(rec.events.front(), "progress");
    // The first progress event already carries the full size.
    EXPECT_EQ(rec.data.front()["bytesLoaded"].asNumber(), 200000);
    EXPECT_EQ(stream.bytesAvailable(), text.size());
    EXPECT_EQ(stream.readUTFBytes(5), "zzzzz");
    // Without a count it takes what is left: 199,995 bytes after the five read above.
    EXPECT_EQ(stream.readUTFBytes(), text.substr(5));
    EXPECT_EQ(stream.readUTFBytes(10), ""); // past the end: nothing, no overrun
    stream.close();
    ASSERT_TRUE(drainUntil(queue, [&] { return rec.has(FileStream::CLOSE); }));
}

TEST(FileStream, OpeningAMissingFileForReadThrows3003) {
    TempFolder tmp;
    MainThreadQueue queue;
    FileStream stream(queue);
    try {
        stream.openAsync(tmp / "state_backup", FileMode::Read);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.errorID(), Files::FILE_NOT_FOUND);
    }
    EXPECT_FALSE(stream.isOpen());
}

TEST(FileStream, AppendAddsToTheEndAndReportsEachWrite) {
    TempFolder tmp;
    std::ofstream(tmp / "log.txt") << "one\n";
    MainThreadQueue queue;
    FileStream stream(queue);
    Recorder rec(stream);
    stream.openAsync(tmp / "log.txt", FileMode::Append);
    stream.writeUTFBytes("two\n");
    stream.writeUTFBytes("three\n");
    stream.close();
    ASSERT_TRUE(drainUntil(queue, [&] { return rec.has(FileStream::CLOSE); }));
    // With "two\n" written, the 6 bytes of "three\n" are still pending; then none are, and closing
    // reports 0 once more before "close".
    EXPECT_EQ(rec.events, (std::vector<std::string>{"outputProgress:6", "outputProgress:0", "outputProgress:0", "close"}));
    EXPECT_EQ(Files::readText(tmp / "log.txt"), "one\ntwo\nthree\n");
}

TEST(FileStream, DestroyedStreamStillFinishesItsWriteButSendsNothing) {
    TempFolder tmp;
    MainThreadQueue queue;
    {
        FileStream stream(queue);
        stream.addEventListener(FileStream::CLOSE, [](const Event&) { ADD_FAILURE() << "event after destruction"; });
        stream.openAsync(tmp / "state", FileMode::Write);
        stream.writeUTFBytes("kept");
        stream.close();
    }
    // No event can be awaited here, since the stream is gone; the write must be complete once this
    // drain returns.
    queue.drain();
    EXPECT_EQ(Files::readText(tmp / "state"), "kept");
}

} // namespace
} // namespace wsp
