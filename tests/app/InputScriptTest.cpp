/*
 * Pins the text language that drives a scripted run and the paths its expect steps use.
 * InputScript::parse turns lines into ordered steps and separate timed entries, or returns nothing
 * and fills in an error; InputScript::load adds the checks on the file itself. ProfileValuePath is
 * parsed once and then resolved against a profile value, where a missing value is a null result
 * and not a parse error.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/ProfileValuePath.h"
#include "platform/core/Value.h"

namespace wsp {
namespace {

using Step = InputScript::StepKind;

// Both forms give the same kind of step; a missing number is filled in at parse time, so the step
// carries usable seconds either way.
TEST(InputScript, WaitSentTakesItsSecondsOrTheDefault) {
    std::string error;
    const auto script = InputScript::parse("wait sent\nwait sent 12.5\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 2u);
    EXPECT_EQ(script->steps()[0].kind, Step::WaitSent);
    EXPECT_EQ(script->steps()[0].seconds, InputScript::DEFAULT_WAIT_SECONDS);
    EXPECT_EQ(script->steps()[1].kind, Step::WaitSent);
    // Exact comparison works because 12.5 has an exact binary form.
    EXPECT_EQ(script->steps()[1].seconds, 12.5);
}

TEST(InputScript, APlainWaitTakesItsSecondsAndRefusesNone) {
    std::string error;
    const auto script = InputScript::parse("wait 0.5\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 1u);
    EXPECT_EQ(script->steps()[0].kind, Step::Wait);
    EXPECT_EQ(script->steps()[0].seconds, 0.5);
    // Zero and negative waits are refused, and so is one as long as 5000 seconds, so a mistyped
    // number stops at parsing instead of stalling a run.
    for (const char* bad : {"wait 0\n", "wait 5000\n", "wait -1\n"}) EXPECT_FALSE(InputScript::parse(bad, &error)) << bad;
}

TEST(InputScript, ReadsStepsInTheOrderWrittenBesideTimedInputs) {
    std::string error;
    const auto script = InputScript::parse("# a journey\n"
                                           "at 40 tap 512 440\n"
                                           "wait shown component_map_travel\n"
                                           "wait hidden dialog/dialog_option_1 2.5\n"
                                           "tap component_start_boosters/play\n"
                                           "\n"
                                           "play 3:2,10:11\n"
                                           "play auto finale.png\n"
                                           "expect levelsCollection.userLevels[ident=002].stars 3\n"
                                           "expect currentChapter chapter_1\n"
                                           "expect cash  {\"value\": 100}  \n"
                                           "screenshot map.png\n"
                                           "turn\n"
                                           "restart\r\n"
                                           "quit\n",
                                           &error);
    ASSERT_TRUE(script) << error;
    // Only the "at 40" line becomes a timed entry; it takes no place among the steps.
    ASSERT_EQ(script->entries().size(), 1u);
    const auto& s = script->steps();
    // Fifteen lines less the comment, the timed line and the blank one leave twelve steps.
    ASSERT_EQ(s.size(), 12u);
    EXPECT_EQ(s[0].kind, Step::WaitShown);
    EXPECT_EQ(s[0].key, "component_map_travel");
    EXPECT_EQ(s[0].seconds, InputScript::DEFAULT_WAIT_SECONDS);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, Step::WaitHidden);
    // The target is split at the slash: key before it, child after it.
    EXPECT_EQ(s[1].key, "dialog");
    EXPECT_EQ(s[1].child, "dialog_option_1");
    EXPECT_EQ(s[1].seconds, 2.5);
    EXPECT_EQ(s[2].kind, Step::Tap);
    EXPECT_EQ(s[2].child, "play");
    EXPECT_EQ(s[3].kind, Step::Play);
    EXPECT_EQ(s[3].text, "3:2,10:11");
    EXPECT_EQ(s[3].line, 7);
    EXPECT_TRUE(s[3].file.empty());
    // The optional word after the moves is a picture file; without it the field stays empty, as in
    // the step before.
    EXPECT_EQ(s[4].file, "finale.png");
    EXPECT_EQ(s[5].kind, Step::Expect);
    // An expected value is read as JSON where it can be, so 3 is a number; chapter_1 is no JSON
    // and is taken as a string. The object two lines on shows that blanks inside JSON are allowed
    // and those around it are dropped.
    EXPECT_EQ(s[5].value, Value(3));
    EXPECT_EQ(s[6].value, Value("chapter_1"));
    EXPECT_EQ(s[7].value, Value::object({{"value", 100}}));
    EXPECT_EQ(s[8].kind, Step::Screenshot);
    EXPECT_EQ(s[8].text, "map.png");
    EXPECT_EQ(s[9].kind, Step::Turn);
    // This line ends in \r\n, so a script with Windows line ends must still match the bare word.
    EXPECT_EQ(s[10].kind, Step::Restart);
    EXPECT_EQ(s[11].kind, Step::Quit);
}

// Blanks around the text are cut while those between its words stay. The long dash is several
// bytes in UTF-8 and has to come through unchanged.
TEST(InputScript, ATypeStepKeepsTheRestOfItsLineWithItsBlanks) {
    std::string error;
    const auto script = InputScript::parse("type  It froze on level 5 — twice!  \n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 1u);
    EXPECT_EQ(script->steps()[0].kind, Step::Type);
    EXPECT_EQ(script->steps()[0].text, "It froze on level 5 — twice!");
}

TEST(InputScript, ReadsAKeyStepWithItsName) {
    std::string error;
    const auto script = InputScript::parse("wait shown component_map_travel\nkey Escape\n", &error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 2u);
    // A script without "at" lines leaves the timed list empty.
    EXPECT_TRUE(script->entries().empty());
    EXPECT_EQ(script->steps()[1].kind, Step::Key);
    EXPECT_EQ(script->steps()[1].text, "Escape");
    EXPECT_EQ(script->steps()[1].line, 2);
}

// Each case is the third line of an otherwise good script, so the error must blame that line and
// not the first or the last step read.
TEST(InputScript, RefusesABadLineWithItsNumber) {
    struct Case {
        // An owned string, since the last case builds its line at run time.
        std::string line;
        const char* says;
    };
    // Most cases sit close to a form that is accepted: 10000001 is one above the highest frame,
    // 3:3 names the same cell twice, and "type" followed only by blanks counts as no text. The
    // last line has 16 + 4096 = 4112 characters, over the limit of 4096.
    const std::vector<Case> cases = {
        {"jump component_map_travel", "unknown step \"jump\""},
        {"wait component_map_travel", "wait needs \"shown\" or \"hidden\""},
        {"wait shown", "wait needs"},
        {"wait shown component_a/", "KEY or KEY/CHILD"},
        {"wait shown /play", "KEY or KEY/CHILD"},
        {"wait shown a/b/c", "KEY or KEY/CHILD"},
        {"wait shown component_a 0", "seconds must be above 0"},
        {"wait shown component_a -3", "seconds must be above 0"},
        {"wait shown component_a soon", "seconds must be above 0"},
        {"wait shown component_a 99999", "seconds must be above 0"},
        {"wait shown component_a 5 more", "unexpected \"more\""},
        {"wait sent 0", "seconds must be above 0"},
        {"wait sent component_a", "seconds must be above 0"},
        {"wait sent 5 more", "unexpected \"more\""},
        {"tap", "tap needs KEY"},
        {"tap component_a extra", "unexpected \"extra\""},
        {"key", "key needs a key name"},
        {"type   ", "type needs a text"},
        {"key Escape Return", "unexpected \"Return\""},
        {"turn 720x480", "unexpected \"720x480\""},
        {"play", "play needs auto or cell pairs"},
        {"play 3-2", "play needs auto or cell pairs"},
        {"play auto,3:2", "play needs auto or cell pairs"},
        {"play auto a.png b.png", "unexpected \"b.png\""},
        {"expect", "expect needs PATH VALUE"},
        {"expect cash.value", "needs a value after the path"},
        {"expect cash..value 1", "empty field name"},
        {"expect cash.value. 1", "empty field name"},
        {"expect [0] 1", "needs a field before it"},
        {"expect levels[x 1", "is not closed"},
        {"expect levels[-1] 1", "neither an index nor field=text"},
        {"expect levels[a.b=c] 1", "no field name"},
        {"expect cash.value two words", "neither JSON nor a single word"},
        {"screenshot", "screenshot needs a file name"},
        {"quit now", "unexpected \"now\""},
        {"restart 2", "unexpected \"2\""},
        {"at 0 tap 1 1", "a frame of 1 or more"},
        {"at 10000001 quit", "up to 10000000"},
        {"at 2147483647 quit", "up to 10000000"},
        {"play 3:3", "play needs auto or cell pairs"},
        {"play 1:2,4:4", "play needs auto or cell pairs"},
        {"tap component_a/" + std::string(4096, 'b'), "longer than 4096 characters"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::parse(std::string("wait shown component_map_travel\n\n") + c.line + "\n", &error);
        EXPECT_FALSE(script) << c.line;
        // rfind with position 0 can match only at the start, so this checks the prefix. The blank
        // second line counts, hence 3.
        EXPECT_EQ(error.rfind("script line 3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
    }
}

// A script file is read only up to its cap: a device that never ends, a folder or a file too
// big is refused by name without being read whole.
TEST(InputScript, LoadRefusesWhatIsNoScriptFile) {
    // The process id keeps test processes running side by side out of each other's folder.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wsp_script_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path big = dir / "big.txt", atCap = dir / "at_cap.txt";
    {
        // The block closes both streams at its end; without that, buffered bytes might not be on
        // disk when load reads the files.
        std::ofstream out(big, std::ios::binary);
        // One byte over the cap, the smallest size that must be refused.
        out << std::string(InputScript::MAX_FILE_BYTES + 1, '#');
        std::ofstream cap(atCap, std::ios::binary);
        // Whole lines of 100 bytes are written while they fit, so the file ends at most 99 bytes
        // below the cap; a cap of 1,048,576 would give 1,048,500. Short comment lines stay under
        // the line length limit and parse to nothing, leaving size as the only thing tested.
        for (std::size_t written = 0; written + 100 <= InputScript::MAX_FILE_BYTES; written += 100) {
            cap << std::string(99, '#') << '\n';
        }
    }
    // Opening a pipe for reading normally blocks until a writer comes, and none does here: a load
    // that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        std::string file;
        const char* says; // nullptr: loads
    };
    const std::vector<Case> cases = {
        // A device or a pipe is no script: neither streams forever nor blocks the game.
        {"/dev/zero", "is no file: read /dev/zero: a device"},
        {(dir / "fifo").string(), "a pipe, not a file"},
        {big.string(), "is larger than 1 MB"},
        {dir.string(), "is a folder"},
        {(dir / "none.txt").string(), "cannot read the script"},
        {atCap.string(), nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = InputScript::load(c.file, &error);
        if (c.says == nullptr) {
            EXPECT_TRUE(script) << c.file << " -> " << error;
            // The file that loads has no error text to check.
            continue;
        }
        EXPECT_FALSE(script) << c.file;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.file << " -> " << error;
        // The message has to name the file as well as the reason.
        EXPECT_NE(error.find(c.file), std::string::npos) << c.file << " -> " << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(ProfileValuePath, FindsFieldsIndexesAndListElementsByAField) {
    // The data mixes the cases that matter: idents as text and as a number, a field that holds
    // null, and attempts present in the first level only.
    const Value profile = Value::parseJson(R"({
        "cash": {"value": 120},
        "hasOpenLevel": false,
        "notTaken": null,
        "levelsCollection": {"userLevels": [
            {"ident": "001", "stars": 3, "attempts": 1},
            {"ident": "002", "stars": 1},
            {"ident": 3, "stars": 2}
        ]},
        "lastUserLevels": ["001", "002"]
    })");
    struct Case {
        const char* path;
        // A field that holds null is still found: notTaken resolves to a null Value, while nullptr
        // here stands for no value at all.
        const char* json; // nullptr: names nothing
    };
    // Indexes count from 0, so userLevels[1] is "002" and userLevels[3] is just past the three
    // elements. attempts on 002 finds nothing although 001 has it: the search does not move on to
    // another element. Stepping into a number, indexing an object and matching a field on plain
    // strings also find nothing.
    const std::vector<Case> cases = {
        {"cash.value", "120"},
        {"cash", R"({"value":120})"},
        {"hasOpenLevel", "false"},
        {"notTaken", "null"},
        {"levelsCollection.userLevels[ident=002].stars", "1"},
        {"levelsCollection.userLevels[1].ident", "\"002\""},
        // A number reads as JSON writes it.
        {"levelsCollection.userLevels[ident=3].stars", "2"},
        {"lastUserLevels[0]", "\"001\""},
        {"cash.count", nullptr},
        {"levelsCollection.userLevels[ident=004]", nullptr},
        {"levelsCollection.userLevels[ident=002].attempts", nullptr},
        {"levelsCollection.userLevels[3]", nullptr},
        {"cash.value.more", nullptr},
        {"cash[0]", nullptr},
        {"lastUserLevels[ident=001]", nullptr},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto path = ProfileValuePath::parse(c.path, &error);
        // The paths that name nothing must parse as well; only resolve tells them apart.
        ASSERT_TRUE(path) << c.path << ": " << error;
        const Value* found = path->resolve(profile);
        if (c.json == nullptr) {
            EXPECT_EQ(found, nullptr) << c.path;
        } else {
            ASSERT_NE(found, nullptr) << c.path;
            // Both sides are compared as values, so the spacing of the JSON text plays no part.
            EXPECT_EQ(*found, Value::parseJson(c.json)) << c.path;
        }
    }
}

} // namespace
} // namespace wsp
