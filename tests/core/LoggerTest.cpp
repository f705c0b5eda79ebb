/*
 * Follows a line from the log() call to the debug log, the console and the optional file. The
 * fixture replaces the first two outputs with lambdas that append to vectors, and makes its logger
 * the current one, which the free function log() uses. Tests call init() to turn the logger on,
 * log something, then compare the recorded lines and the file's content. Two flags make a sink
 * throw, which shows where a line goes when an output fails.
 */
#include "core/Logger.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace wsp {
namespace {

namespace fs = std::filesystem;

// Owners for the name tests. logName() is virtual, so a line logged through a base pointer shows
// whether the object's own class was asked.
class ComponentManager {
public:
    virtual ~ComponentManager() = default;
    virtual std::string_view logName() const { return "ComponentManager"; }
};

class MapComponentManager : public ComponentManager {
public:
    std::string_view logName() const override { return "MapComponentManager"; }
};

// Counts how often the logger turns it into text.
struct CountingText {
    // The count sits outside the object, so the const toString() can raise it and copies of the
    // object would share it.
    int* conversions;
    std::string toString() const {
        ++*conversions;
        return "counted";
    }
};

// Counts the owner's name apart from the values, so the test can tell which of the two was
// converted.
struct CountingOwner {
    int* conversions;
    std::string logName() const {
        ++*conversions;
        return "CountingOwner";
    }
};

// One call of the debug log sink. Tag and line stay apart, and the defaulted comparison lets whole
// vectors be compared.
struct DebugLine {
    std::string tag;
    std::string line;
    bool operator==(const DebugLine&) const = default;
};

// Reads the bytes as they are. A file that cannot be opened gives an empty string, the same as an
// empty file, so a test for absence has to use fs::exists().
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A logger whose outputs are recorded, made the current one for the test.
class LoggerTest : public ::testing::Test {
protected:
    LoggerTest() : logger(recordingSinks()) {}

    void SetUp() override {
        // The logger that was current before is kept, so TearDown() can put it back.
        previous = Logger::setCurrent(&logger);
        // Process id and test name keep test processes that run side by side out of each other's
        // folder.
        folder = fs::temp_directory_path() /
                 ("wsp_logger_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears leftovers of an earlier run with the same name; the logger appends, so old lines
        // would end up in the comparison.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    void TearDown() override {
        // The logger stops being current first, then lets go of its file, and only then is the
        // folder deleted.
        Logger::setCurrent(previous);
        logger.closeStream();
        fs::remove_all(folder);
    }

    // The lambdas capture the fixture, so loggers built from these sinks record into the same
    // vectors and must not outlive it.
    Logger::Sinks recordingSinks() {
        Logger::Sinks sinks;
        sinks.debugLog = [this](const std::string& tag, const std::string& line) {
            // Throws before recording, so a failed line leaves no trace in debugLines.
            if (debugLogThrows) throw std::runtime_error("debug log down");
            debugLines.push_back({tag, line});
        };
        sinks.debugLogVersion = [this] {
            if (versionThrows) throw std::runtime_error("no version");
            return std::string("debug 2.1");
        };
        sinks.console = [this](const std::string& text) { consoleLines.push_back(text); };
        return sinks;
    }

    // The debug log without the init line.
    std::vector<DebugLine> linesAfterInit() const {
        // Works on a copy and drops a "[Logger] " line only at the front. A later line by that
        // owner stays, such as "[Logger] d" in the owner name test.
        std::vector<DebugLine> lines = debugLines;
        if (!lines.empty() && lines.front().line.starts_with("[Logger] ")) lines.erase(lines.begin());
        return lines;
    }

    // Both flags are read at each sink call, so a test can flip them after init().
    bool debugLogThrows = false;
    bool versionThrows = false;
    std::vector<DebugLine> debugLines;
    std::vector<std::string> consoleLines;
    // Declared after the flags and vectors its sinks use, so it is destroyed before them.
    Logger logger;
    Logger* previous = nullptr;
    fs::path folder;
};

TEST_F(LoggerTest, LineIsBracketedOwnerNameAndValuesJoinedByBlanks)
{
    logger.init("[Wispendale]", true);
    const ComponentManager componentManager;
    log(componentManager, "show", "component_settings", 3);

    // The tag reaches the sink with a blank added and apart from the line. With a debug log
    // present the console stays empty.
    EXPECT_EQ(linesAfterInit(),
              (std::vector<DebugLine>{{"[Wispendale] ", "[ComponentManager] show component_settings 3"}}));
    EXPECT_TRUE(consoleLines.empty());
}

TEST_F(LoggerTest, OwnerNameComesFromTheObjectsOwnClass)
{
    logger.init("[Wispendale]", true);
    const MapComponentManager mapManager;
    // The static type is the base, yet the expected name is that of the derived class.
    const ComponentManager* asBase = &mapManager;
    // A null owner is logged under the name "null" instead of being dereferenced.
    const ComponentManager* none = nullptr;
    log(asBase, "a");
    log(mapManager, "b");
    log(ComponentManager(), "c");
    log(Logger::LOG_NAME, "d");
    log(std::string("Scheduler"), "e");
    log(none, "f");

    std::vector<std::string> lines;
    for (const DebugLine& line : linesAfterInit()) lines.push_back(line.line);
    EXPECT_EQ(lines, (std::vector<std::string>{"[MapComponentManager] a", "[MapComponentManager] b",
                                               "[ComponentManager] c", "[Logger] d", "[Scheduler] e",
                                               "[null] f"}));
}

TEST_F(LoggerTest, ValuesTurnIntoText)
{
    logger.init("[Wispendale]", true);
    const char* noText = nullptr;
    // The calls are stored and run later, one per round. Blanks come from joining: "a", two nulls,
    // "" and "b" are five values with four blanks between them, hence "a", four blanks, "b". In
    // the same way an empty vector at the end leaves a trailing blank.
    const struct {
        const char* what;
        std::function<void()> call;
        std::string line;
    } cases[] = {
        {"no values keep the blank", [] { log("O"); }, "[O] "},
        {"strings of every kind", [] { log("O", "a", std::string("b"), std::string_view("c")); }, "[O] a b c"},
        {"null and empty text keep their blanks", [&] { log("O", "a", nullptr, noText, "", "b"); }, "[O] a    b"},
        {"integers", [] { log("O", 0, -7, 42u, 9000000000LL); }, "[O] 0 -7 42 9000000000"},
        {"whole doubles read as integers", [] { log("O", 3.0, -0.0, 1e15); }, "[O] 3 0 1000000000000000"},
        {"fractions keep the shortest form", [] { log("O", 0.1, 2.5f, -1.25); }, "[O] 0.1 2.5 -1.25"},
        {"special numbers",
         [] { log("O", std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()); },
         "[O] NaN Infinity -Infinity"},
        {"bools and chars", [] { log("O", true, false, 'x'); }, "[O] true false x"},
        {"arrays join their elements by commas",
         [] { log("O", std::vector<int>{1, 2, 3}, std::array<std::string, 2>{"a", "b"}, std::vector<int>{}); },
         "[O] 1,2,3 a,b "},
        {"nested arrays flatten", [] { log("O", std::vector<std::vector<int>>{{1, 2}, {3}}); }, "[O] 1,2,3"},
        {"values", [] { log("O", Value(), Value(2.0), Value("t"), Value(true)); }, "[O]  2 t true"},
        {"value arrays, null elements empty", [] { log("O", Value::array({1, "a", Value(), false})); }, "[O] 1,a,,false"},
        {"value objects as JSON", [] { log("O", Value::object({{"name", "component_map"}, {"n", 1}})); },
         "[O] {\"name\":\"component_map\",\"n\":1}"},
        {"optionals", [] { log("O", std::optional<int>(5), std::optional<int>()); }, "[O] 5 "},
    };
    for (const auto& c : cases) {
        // Also removes the init line in the first round, so index 0 is the line of the case
        // itself.
        debugLines.clear();
        c.call();
        // ASSERT rather than EXPECT, because the next line would index an empty vector.
        ASSERT_EQ(debugLines.size(), 1u) << c.what;
        EXPECT_EQ(debugLines[0].line, c.line) << c.what;
    }
}

TEST_F(LoggerTest, WhileOffNothingIsBuiltOrWritten)
{
    int ownerConversions = 0;
    int valueConversions = 0;
    const CountingOwner owner{&ownerConversions};
    const CountingText value{&valueConversions};
    const fs::path file = folder / "game.log";

    log(owner, value); // before init
    // The file is passed although the switch is off, to show that init() does not even create it.
    logger.init("[Wispendale]", false, file);
    log(owner, value);
    Logger::setCurrent(nullptr);
    log(owner, value); // no logger at all
    // Without this the last log() call below would have no logger to reach.
    Logger::setCurrent(&logger);

    EXPECT_EQ(ownerConversions, 0);
    EXPECT_EQ(valueConversions, 0);
    EXPECT_TRUE(debugLines.empty());
    EXPECT_TRUE(consoleLines.empty());
    EXPECT_FALSE(fs::exists(file));

    // The same call with the switch on does convert, so the counts above mean something.
    logger.init("[Wispendale]", true);
    log(owner, value);
    // Exactly one conversion each, even for a line that is really written.
    EXPECT_EQ(ownerConversions, 1);
    EXPECT_EQ(valueConversions, 1);
    EXPECT_EQ(linesAfterInit().back().line, "[CountingOwner] counted");
}

TEST_F(LoggerTest, WithoutFileLinesGoToTheDebugLogOnly)
{
    logger.init("[Wispendale]", true);
    log("Game", "one");
    log("Game", "two");

    EXPECT_EQ(debugLines, (std::vector<DebugLine>{{"[Wispendale] ", "[Logger] Logger init: debug 2.1"},
                                                  {"[Wispendale] ", "[Game] one"},
                                                  {"[Wispendale] ", "[Game] two"}}));
    EXPECT_TRUE(consoleLines.empty());
}

TEST_F(LoggerTest, WithFileLinesAreAppendedAndAlsoGoToTheDebugLog)
{
    const fs::path file = folder / "game.log";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the logger opens the file to append.
    std::ofstream(file) << "earlier run\n";

    logger.init("[Wispendale]", true, file);
    log("Game", "one");
    // The two bytes are one UTF-8 letter and must arrive unchanged in both outputs.
    log("Game", "caf\xC3\xA9");

    // The file is read while the logger still has it open, so a line must be flushed by the time
    // log() returns. Lines in the file carry no tag.
    EXPECT_EQ(readFile(file), "earlier run\n[Logger] Logger init: debug 2.1\n[Game] one\n[Game] caf\xC3\xA9\n");
    ASSERT_EQ(linesAfterInit().size(), 2u);
    EXPECT_EQ(linesAfterInit()[1].line, "[Game] caf\xC3\xA9");
    EXPECT_TRUE(consoleLines.empty());
}

TEST_F(LoggerTest, WithoutDebugLogEveryLineGoesToTheConsoleAfterTheTag)
{
    Logger::Sinks sinks = recordingSinks();
    // Empty functions stand for a platform without a debug log.
    sinks.debugLog = nullptr;
    sinks.debugLogVersion = nullptr;
    Logger bare(sinks);
    Logger::setCurrent(&bare);
    const fs::path file = folder / "game.log";

    bare.init("[Wispendale]", true, file);
    log("Game", "one");

    // With no version to read, init() reports on the console and writes no init line. The switch
    // and the file still work, so the file starts with the test's own line.
    EXPECT_EQ(consoleLines, (std::vector<std::string>{"Logger init filed", "[Wispendale] [Game] one"}));
    EXPECT_EQ(readFile(file), "[Game] one\n");
}

TEST_F(LoggerTest, AFailingDebugLogFallsBackToTheConsole)
{
    const fs::path file = folder / "game.log";
    logger.init("[Wispendale]", true, file);
    // Set after init(), so the init line still reaches the debug log and only the next line fails.
    debugLogThrows = true;
    log("Game", "one");

    EXPECT_EQ(consoleLines, (std::vector<std::string>{"[Wispendale] [Game] one"}));
    // The file gets the line even though the debug log threw.
    EXPECT_EQ(readFile(file), "[Logger] Logger init: debug 2.1\n[Game] one\n");
}

TEST_F(LoggerTest, AFailingFileWriteGoesToTheConsoleInsteadOfTheDebugLog)
{
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full to make writes fail";
    // Opening this device succeeds and only writing fails, so init() reports no failure and the
    // error shows up line by line.
    logger.init("[Wispendale]", true, "/dev/full");
    log("Game", "one");

    // The init line failed too: both went to the console, neither to the debug log.
    EXPECT_TRUE(debugLines.empty());
    EXPECT_EQ(consoleLines, (std::vector<std::string>{"[Wispendale] [Logger] Logger init: debug 2.1",
                                                      "[Wispendale] [Game] one"}));
}

TEST_F(LoggerTest, InitFailuresPrintOnTheConsoleAndKeepTheSwitch)
{
    const struct {
        const char* what;
        // No value means that init() is called without a file, which leaves the version as the
        // only thing that can fail.
        std::optional<fs::path> target;
        bool versionThrows;
    } cases[] = {
        {"file cannot be opened", folder / "missing" / "game.log", false},
        {"version cannot be read", std::nullopt, true},
    };
    for (const auto& c : cases) {
        debugLines.clear();
        consoleLines.clear();
        // Assigned in each round, so no case inherits the flag of the one before.
        versionThrows = c.versionThrows;
        logger.init("[Wispendale]", true, c.target);
        EXPECT_EQ(consoleLines, (std::vector<std::string>{"Logger init filed"})) << c.what;
        EXPECT_TRUE(logger.verbose()) << c.what;
        log("Game", "after");
        // Compared without linesAfterInit(): a failed init() must leave no init line, yet later
        // lines still go to the debug log.
        EXPECT_EQ(debugLines, (std::vector<DebugLine>{{"[Wispendale] ", "[Game] after"}})) << c.what;
    }
}

TEST_F(LoggerTest, AfterCloseStreamLinesSkipTheFileOnly)
{
    const fs::path file = folder / "game.log";
    logger.init("[Wispendale]", true, file);
    log("Game", "before");
    logger.closeStream();
    logger.closeStream(); // a second close is harmless
    log("Game", "after");

    EXPECT_EQ(readFile(file), "[Logger] Logger init: debug 2.1\n[Game] before\n");
    ASSERT_EQ(linesAfterInit().size(), 2u);
    EXPECT_EQ(linesAfterInit()[1].line, "[Game] after");
    EXPECT_TRUE(consoleLines.empty());
}

TEST_F(LoggerTest, InitAgainSwitchesToTheNewFile)
{
    const fs::path first = folder / "first.log";
    const fs::path second = folder / "second.log";
    logger.init("[Wispendale]", true, first);
    log("Game", "one");
    // The second init() replaces the tag as well as the file, with no closeStream() in between.
    logger.init("[Other]", true, second);
    log("Game", "two");

    EXPECT_EQ(readFile(first), "[Logger] Logger init: debug 2.1\n[Game] one\n");
    EXPECT_EQ(readFile(second), "[Logger] Logger init: debug 2.1\n[Game] two\n");
    EXPECT_EQ(debugLines.back(), (DebugLine{"[Other] ", "[Game] two"}));
}

TEST_F(LoggerTest, ADestroyedLoggerStopsBeingCurrent)
{
    {
        Logger shortLived(recordingSinks());
        Logger::setCurrent(&shortLived);
        shortLived.init("[Wispendale]", true);
    }
    // The destructor clears the current logger; it does not bring back the fixture's own.
    EXPECT_EQ(Logger::current(), nullptr);
    log("Game", "nowhere"); // must not touch the destroyed logger
    EXPECT_EQ(debugLines.size(), 1u); // only the short-lived logger's init line
}

} // namespace
} // namespace wsp
