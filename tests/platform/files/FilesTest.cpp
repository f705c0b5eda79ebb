/*
 * Checks the file helpers against a real file system: the error ids of Files, its atomic
 * replacement, the limits of FileReader and the paths that Folders builds. Most tests run a table
 * of cases, and the text streamed into an assertion tells which row failed. Error checks go by id
 * or kind, so the mapping from system failures to those values is part of what is tested. Anything
 * written goes into a TempFolder made for that test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <thread>

#include "platform/core/Value.h"
#include "platform/files/FileReader.h"
#include "platform/files/Files.h"
#include "platform/files/Folders.h"
#include "platform/testsupport/Drain.h"

namespace wsp {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// Makes the parent folders first, so a test can name a deep path directly. The stream is a
// temporary that closes at the end of its statement, so the content is on file when this returns;
// binary mode keeps the bytes as given.
void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Returns 0 when nothing is thrown, so an action that wrongly succeeds shows up as a mismatch with
// the expected id. Exceptions other than RuntimeError pass through and fail the test.
int errorIdOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.errorID();
    }
    return 0;
}

TEST(Files, FailuresCarryTheirErrorId) {
    TempFolder tmp;
    put(tmp / "dir/file.txt", "x");
    const fs::path missing = tmp / "missing";
    // "Read below a file" uses a regular file as if it were a folder; this counts as not found,
    // whereas reading a real folder is an I/O error.
    struct Case {
        const char* what;
        std::function<void()> action;
        int id;
    } cases[] = {
        {"read of a missing file", [&] { Files::readBytes(missing); }, Files::FILE_NOT_FOUND},
        {"read below a file", [&] { Files::readBytes(tmp / "dir/file.txt/x"); }, Files::FILE_NOT_FOUND},
        {"read of a folder", [&] { Files::readBytes(tmp / "dir"); }, Files::IO_ERROR},
        {"size of a missing file", [&] { Files::size(missing); }, Files::FILE_NOT_FOUND},
        {"list of a missing folder", [&] { Files::list(missing); }, Files::FILE_NOT_FOUND},
        {"delete of a missing path", [&] { Files::deleteRecursive(missing); }, Files::FILE_NOT_FOUND},
        {"atomic write into a missing folder", [&] { Files::writeAtomically(missing / "f", "x"); },
         Files::FILE_NOT_FOUND},
    };
    for (const Case& c : cases) EXPECT_EQ(errorIdOf(c.action), c.id) << c.what;
}

TEST(Files, WriteIntoAReadOnlyFolderIsASecurityErrorAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    TempFolder tmp;
    put(tmp / "ro/state", "old");
    // Read and search rights remain but the folder takes no new entries. The file keeps its own
    // mode, so overwriting it in place would still succeed; the refusal expected below comes from
    // replacing it through the folder.
    fs::permissions(tmp / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    try {
        Files::writeAtomically(tmp / "ro/state", "new");
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.errorID(), Files::ACCESS_DENIED);
        EXPECT_EQ(e.kind(), ErrorKind::Security);
    }
    EXPECT_EQ(Files::readText(tmp / "ro/state"), "old");
}

TEST(Files, ListSizeExistsAndRecursiveDelete) {
    TempFolder tmp;
    // b.txt is made before a, yet the list must give a first, so the order tested is by name and
    // not by creation. The list also stops at direct children: c.txt, two levels further down, is
    // not counted.
    put(tmp / "tree/b.txt", "12345");
    put(tmp / "tree/a/deep/c.txt", "");
    const auto entries = Files::list(tmp / "tree");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].filename(), "a");
    EXPECT_EQ(entries[1].filename(), "b.txt");
    EXPECT_EQ(Files::size(tmp / "tree/b.txt"), 5u);
    EXPECT_EQ(Files::size(tmp / "tree/a/deep/c.txt"), 0u);
    Files::deleteRecursive(tmp / "tree");
    EXPECT_FALSE(Files::exists(tmp / "tree"));
    Files::createDirectory(tmp / "x/y/z");
    EXPECT_TRUE(Files::isDirectory(tmp / "x/y/z"));
    Files::createDirectory(tmp / "x/y/z"); // already there: nothing
}

TEST(Files, ReadTextDropsAByteOrderMark) {
    TempFolder tmp;
    // The three bytes EF BB BF are the UTF-8 mark. The escape ends before the brace because that
    // is no hex digit.
    put(tmp / "bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(Files::readText(tmp / "bom.json"), "{}");
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    put(tmp / "state", "old");
    Files::writeAtomically(tmp / "state", "new content");
    EXPECT_EQ(Files::readText(tmp / "state"), "new content");
    // A temporary file left beside the target would make this 2.
    EXPECT_EQ(Files::list(tmp.path()).size(), 1u);
}

// A child rewrites the file over and over with one of two large contents and is killed at a
// random moment; whatever the moment, the file must parse and be one of the two.
TEST(Files, AtomicWriteKilledMidWriteLeavesTheOldOrTheNewFile) {
    // The two contents have the same length and differ throughout the filler, so a mix of both
    // cannot equal either one. Each round starts from what the last killed child left, so the old
    // file may be a or b.
    TempFolder tmp;
    const fs::path file = tmp / "state";
    auto content = [](char letter) {
        Value v = Value::object();
        std::string filler(300'000, letter);
        v.set("payload", filler);
        v.set("letter", std::string(1, letter));
        return v.toJson();
    };
    const std::string a = content('a');
    const std::string b = content('b');
    // Puts a whole file in place first, as a child may be killed before its first write is
    // finished.
    Files::writeAtomically(file, a);
    // The fixed seed repeats the same pauses on every run, though the moment each kill lands still
    // depends on the scheduler.
    std::mt19937 rng(1234);
    std::uniform_int_distribution<int> pause(0, 4000);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Never returns, so the child cannot run on into the parent's part of the test. Even
            // turns write b, odd ones a.
            for (int i = 0;; ++i) Files::writeAtomically(file, i % 2 == 0 ? b : a);
        }
        // Up to 4 ms, so that the kill can land at different stages of the work. SIGKILL cannot be
        // caught, which leaves the child no chance to tidy up.
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        ::kill(child, SIGKILL);
        // The wait must come before the read: only when the child has ended is the file sure to
        // stay unchanged, and it also keeps dead children from piling up over the 25 rounds.
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string text = Files::readText(file);
        ASSERT_TRUE(text == a || text == b) << "round " << round << ": torn file of " << text.size() << " bytes";
        EXPECT_NO_THROW(Value::parseJson(text));
    }
}

// What comes from outside is read only when it is a regular file, and no further than the cap
// by the bytes read: a device never streams gigabytes, a pipe never blocks, and a file whose size
// says 0 is still stopped at the cap.
TEST(FileReader, RefusesWhatIsNoFileAndStopsAtTheCap) {
    TempFolder tmp;
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo((tmp / "fifo").c_str(), 0600), 0);
    // The link is refused for what it leads to, with the same message as the device itself.
    fs::create_symlink("/dev/zero", tmp / "zero_link");
    std::ofstream(tmp / "ten") << "0123456789";
    struct Case {
        fs::path file;
        // The cap is inclusive: the ten-byte file is refused at 9 and read at 10.
        std::uint64_t cap;
        const char* says; // none: read
        bool tooLarge = false;
    } cases[] = {
        {"/dev/zero", 1u << 20, "a device, not a file"},
        {tmp / "zero_link", 1u << 20, "a device, not a file"},
        {tmp / "fifo", 1u << 20, "a pipe, not a file"},
        {tmp.path(), 1u << 20, "a folder, not a file"},
        {tmp / "ten", 9, "larger than the 9 bytes allowed", true},
        {"/proc/self/maps", 16, "larger than the 16 bytes allowed", true},
        {tmp / "ten", 10, nullptr},
    };
    for (const Case& c : cases) {
        try {
            const std::string text = FileReader::readText(c.file, c.cap);
            // Reached only when the read succeeded, which is right for the row without a message;
            // any other row fails here.
            EXPECT_EQ(c.says, nullptr) << c.file << " read";
            EXPECT_EQ(text, "0123456789");
        } catch (const FileRefusedError& e) {
            ASSERT_NE(c.says, nullptr) << c.file << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
            EXPECT_EQ(e.tooLarge(), c.tooLarge) << c.file;
        }
    }
    EXPECT_THROW(FileReader::readText(tmp / "none"), RuntimeError);
}

TEST(Folders, StorageFolderFromTheEnvironment) {
    struct Case {
        // An optional keeps a variable that is unset apart from one that is set but empty; both
        // fall back to the home folder, as does a relative path.
        std::optional<std::string> xdg, home;
        // When given, it wins over both variables and is used as it stands, with no application
        // folder added below it.
        fs::path override_;
        fs::path expected;
    } cases[] = {
        {"/x/data", "/home/u", {}, "/x/data/wispendale"},
        {std::nullopt, "/home/u", {}, "/home/u/.local/share/wispendale"},
        {"", "/home/u", {}, "/home/u/.local/share/wispendale"},
        {"relative/data", "/home/u", {}, "/home/u/.local/share/wispendale"},
        {"/x/data", "/home/u", "/tmp/run1", "/tmp/run1"},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the machine's own variables cannot change the
        // result.
        auto env = [&](std::string_view name) -> std::optional<std::string> {
            if (name == "XDG_DATA_HOME") return c.xdg;
            if (name == "HOME") return c.home;
            return std::nullopt;
        };
        EXPECT_EQ(Folders::fromEnvironment(env, {}, c.override_).storage(), c.expected) << c.expected;
    }
}

// The profile folder is named once, absolute and resolved: ".." and a symbolic link give the
// folder they lead to, so a later use (a removal above all) cannot reach another.
TEST(Folders, TheStorageFolderIsResolvedAtStart) {
    testing::TempFolder root;
    fs::create_directories(root / "home" / "x");
    fs::create_directory_symlink(root / "home", root / "link");
    fs::create_directory_symlink(root / "home" / "x", root / "deep");
    auto env = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    // The expected side is resolved too, since the temporary root may itself lie behind a symbolic
    // link.
    const fs::path home = fs::canonical(root / "home");
    struct Case {
        fs::path given, expected;
    } cases[] = {
        {root / "home" / "x" / "..", home},
        {root / "link", home},
        {root / "link" / "x", home / "x"},
        // The kernel's "..": the parent of where the link leads, not the folder that holds it.
        {root / "deep" / "..", home},
        {root / "link" / "new" / ".." / "fresh", home / "fresh"},
    };
    // The last row passes through "new", which does not exist: link leads to home, "new/.."
    // cancels out, and the missing "fresh" is kept, giving home/fresh.
    for (const Case& c : cases) EXPECT_EQ(Folders::fromEnvironment(env, {}, c.given).storage(), c.expected) << c.given;
    // A relative name must come out absolute, or a later change of the working directory would
    // move the folder.
    const fs::path relative = Folders::fromEnvironment(env, {}, "profile").storage();
    EXPECT_TRUE(relative.is_absolute()) << relative;
}

TEST(Folders, RelativeNamesStayBelowTheirFolder) {
    const Folders folders("/app", "/store");
    EXPECT_EQ(folders.inStorage("soft_update/state"), fs::path("/store/soft_update/state"));
    // Dots are allowed as long as the result stays inside: "a/.." cancels out and leaves
    // data/b.json.
    EXPECT_EQ(folders.inApplication("data/./a/../b.json"), fs::path("/app/data/b.json"));
    // Judged by where the name ends up: "a/../../x" goes down one and up two, so it leaves the
    // folder although it begins inside. An absolute name is refused as well.
    for (const char* bad : {"../x", "a/../../x", "/etc/passwd", "..", "a/b/../../../x"}) {
        try {
            folders.inStorage(bad);
            // Unlike FAIL, this does not leave the test, so the remaining names are still tried.
            ADD_FAILURE() << bad << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Security) << bad;
        }
    }
}

} // namespace
} // namespace wsp
