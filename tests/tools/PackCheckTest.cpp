/*
 * Runs the pack check against small asset and source trees written to a scratch directory. Pack
 * lays down a complete tree in which the files refer to one another by name, and its destructor
 * deletes it again. A broken case changes that tree through write(), replace() or remove(), runs
 * check() and looks for a line with the expected beginning. The untouched packs have to report
 * nothing, which is what gives the broken cases their meaning. Event files are added on top by
 * addEvents(), and the last test calls the two source scanners directly.
 */
#include "PackCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "IntroMovieEncoder.h"
#include "SoundSynth.h"

namespace wsp::check {
namespace {

namespace fs = std::filesystem;

// CTest runs each case as its own process, in parallel: every process keeps to its own files.
fs::path scratch(const std::string& name) {
    return fs::path(testing::TempDir()) / ("pack_check_" + std::to_string(::getpid()) + "_" + name);
}

// The text goes into the JSON as it is, so it must not need escaping. The prefixes make the five
// texts differ, so that a replacement can name a single locale.
std::string fiveLocales(const std::string& text) {
    return R"({"en_US": ")" + text + R"(", "ru_RU": "ru )" + text + R"(", "fr_FR": "fr )" + text +
           R"(", "de_DE": "de )" + text + R"(", "es_LA": "es )" + text + R"("})";
}

// A small complete pack and a small source tree: the check finds nothing in it until a case
// breaks one thing.
class Pack {
public:
    explicit Pack(const std::string& name) : root(scratch(name)) {
        // Clears leftovers under the same name, since copying the movie onto an existing file
        // would throw.
        fs::remove_all(root);
        // Its names tie the other files together: sb_title and sb_text need entries in
        // strings.json, "song" needs sounds/music/song.wav, level 01_a needs its file, and
        // specType 4 needs a matching cell in that level. Renaming one side alone produces a
        // finding.
        write("assets/data/main_config.json", R"({
          "environment": {"urls": {"levels": "data/levels/", "layouts": "layouts/", "share": "",
            "textures": [{"texture": "gui/t.png", "options": {}}],
            "files": ["data/strings.json", "gui/t.xml"], "configs": [],
            "sounds": ["sounds/tap.wav", "sounds/music/song.wav"], "music": ["song"]}},
          "rating": {}, "gui": {}, "balance": {"maxLives": 5}, "bankData": {}, "segmentation": {},
          "game": {"levelPrototypesCollection": {"levelPrototypes": [{"ident": "01_a", "attempts": []}]},
                   "startBoosterPrototypesCollection": {"startBoosterPrototypes": [
                     {"ident": "1", "name": "sb_title", "description": "sb_text",
                      "config": [{"specType": 4, "value": 2}]}]}}})");
        write("assets/data/tutorials/tutorial_horizontal.json", R"({"steps": []})");
        write("assets/data/tutorials/tutorial_vertical.json", R"({"steps": []})");
        // Each digit from 0 to 9 has to be in exactly one group; two of the broken cases shift a
        // digit to upset this.
        write("assets/data/split_config.json", R"({"a": {"ids": [0, 1, 2, 3, 4]}, "b": {"ids": [5, 6, 7, 8, 9]}})");
        write("assets/data/strings.json", "{\"greeting\": " + fiveLocales("Hello") + ", \"sb_title\": " +
                                              fiveLocales("Bomb") + ", \"sb_text\": " + fiveLocales("Boom") +
                                              ", \"screen_key\": " + fiveLocales("Screen") + ", \"title_key\": " +
                                              fiveLocales("Title") + "}");
        write("assets/data/state", R"({"cash": {"value": 1}})");
        std::ifstream level(fs::path(WISPENDALE_SOURCE_DIR) / "data/levels/001.json");
        // A real level from the source tree, because the check reads it in full. It has to offer a
        // start-booster cell for special type 4, the one this pack's booster uses.
        write("assets/data/levels/01_a.json", {std::istreambuf_iterator<char>(level), {}});
        // The key sits on a nested child, so the search for localizeKey has to go down the layout
        // tree.
        write("assets/layouts/w.json", R"({"type": "sprite", "children": [{"params": {"localizeKey": "title_key"}}]})");
        write("assets/gui/t.png", "png");
        write("assets/gui/t.xml", R"(<TextureAtlas imagePath="t.png"><SubTexture name="black_square" x="0"/></TextureAtlas>)");
        write("assets/lib/anim.png", "png");
        // One movie with two labelled keyframes gives the names chip/idle and chip/blink that
        // check() requires.
        write("assets/lib/anim_config.json", R"({"md5": "x", "textureGroups": [], "movies": [{"id": "chip", "layers": [
            {"name": "body", "keyframes": [{"index": 0, "duration": 5, "label": "idle"},
                                           {"index": 5, "duration": 5, "label": "blink"}]}]}]})");
        write("assets/fonts/f.png", "png");
        std::string glyphs;
        // Covers the codes 32 to 126, the 95 printable ASCII characters. A text with anything
        // beyond them, such as U+2026, is one the font cannot show.
        for (int code = 32; code < 127; ++code) glyphs += (code > 32 ? ", [" : "[") + std::to_string(code) + ", 0, 0, 1, 1, 0, 0, 1]";
        write("assets/fonts/f.json", "{\"face\": \"f\", \"glyphs\": [" + glyphs + "]}");
        // Synthesised so that both files carry a proper WAV header; their sound does not matter
        // and they share the same bytes.
        const auto wav = media::SoundSynth::wav(media::SoundSynth::render("tap", false));
        write("assets/sounds/tap.wav", std::string(wav.begin(), wav.end()));
        write("assets/sounds/music/song.wav", std::string(wav.begin(), wav.end()));
        fs::create_directories(root / "assets/video");
        fs::copy_file(movie(), root / "assets/video/m.mp4");
        // Sound ids are also gathered from the constants in this header, so "tap" has to be
        // configured.
        write("src/core/sound/CustomSoundNames.h", R"(static constexpr const char* BUTTON_CLICK = "tap";)");
        // "greeting" is a whole literal and has to have a text. "match_" is only the front part of
        // an id put together at run time, so it must not be reported as an unknown sound.
        write("src/a.cpp", R"(void f() { loc.getLocalizedText("greeting");
            host.write(P::COMMAND_SOUND, P::SOUND_FUNCTION_PLAY_SOUND, delay, "match_" + std::to_string(n), 1); })");
    }
    ~Pack() { fs::remove_all(root); }

    void write(const std::string& relative, const std::string& text) const {
        // The parent directories are made on the way, so a case can add a file in a new folder. An
        // existing file is overwritten.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    void replace(const std::string& relative, const std::string& from, const std::string& to) const {
        std::ifstream in(root / relative, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), {}};
        const auto at = text.find(from);
        // Catches a case whose search text no longer occurs in the pack, where the replacement
        // below would throw. The assertion leaves only this helper: the test is marked failed and
        // runs on with the file unchanged.
        ASSERT_NE(at, std::string::npos) << from;
        // Changes the first occurrence only. Replacing "Hello", for instance, touches the en_US
        // text of greeting and leaves the other four locales as they were.
        text.replace(at, from.size(), to);
        write(relative, text);
    }
    // A path that does not exist is no error here; the case then fails because its expected line
    // does not turn up.
    void remove(const std::string& relative) const { fs::remove(root / relative); }

    // Names what has to be present even though no file of the pack asks for it, such as
    // screen_key, which appears in neither the layout nor the sources. The checker is made anew on
    // each call, so it sees the files as they are now.
    std::vector<std::string> check() const {
        PackCheck::Requirements required;
        required.textKeys = {"screen_key"};
        required.textures = {"black_square"};
        required.atlases = {"t"};
        required.libraries = {"anim"};
        // Requires the movie itself and its two labels, so that a renamed movie and a renamed
        // label are told apart in the report.
        required.sequences = {{"anim", {"chip", "chip/idle", "chip/blink"}}};
        required.fonts = {"f"};
        required.movies = {"video/m.mp4"};
        required.layouts = {"w.json"};
        return PackCheck(root / "assets", root / "src", required).run();
    }

    fs::path root;

private:
    // Encoded once for every case: drawing the frames is the slow part. Removed at exit.
    struct Movie {
        // Set before the constructor body runs, which writes to this path. The process id in the
        // name keeps parallel test processes from writing to the same movie.
        fs::path file = scratch("movie.mp4");
        Movie() {
            std::string error;
            EXPECT_TRUE(media::IntroMovieEncoder::write(file, error)) << error;
        }
        ~Movie() { fs::remove(file); }
    };
    static fs::path movie() {
        // Encoded on the first call and kept until the process ends, so the packs of a long table
        // copy one file instead of drawing it again.
        static const Movie encoded;
        return encoded.file;
    }
};

// The baseline for the tables below. They look for one line among the findings and would not
// notice if the pack were already at fault without their change.
TEST(PackCheck, ACompletePackHasNoProblem) {
    Pack pack("complete");
    EXPECT_EQ(pack.check(), std::vector<std::string>{});
}

// A price record that a segment names is read from the raw configuration: its typed model's
// warning is no problem, while the same record that no segment names is a typo.
TEST(PackCheck, APriceKeyASegmentNamesIsNoTypo) {
    for (bool named : {true, false}) {
        // The two rounds differ only in whether a segment returns "spinPriceHigh"; the balance
        // holds the same record in both.
        Pack pack(named ? "segment_named" : "segment_unnamed");
        pack.replace("assets/data/main_config.json", "\"balance\": {\"maxLives\": 5}",
                     R"("balance": {"maxLives": 5, "wheelOfFortuneProto": {"spinPriceHigh": {"value": 900}}})");
        if (named) {
            pack.replace("assets/data/main_config.json", "\"segmentation\": {}",
                         R"("segmentation": {"wheel": {"segments": [{"conditions": "", "return": "spinPriceHigh"}]}})");
        }
        const std::vector<std::string> problems = pack.check();
        // The message may read the first problem only if there is one, as it is built when the
        // expectation fails in either direction.
        EXPECT_EQ(problems.empty(), named) << (problems.empty() ? std::string() : problems[0]);
    }
}

struct BrokenCase {
    const char* name;
    // Takes the pack as const because the change is made to the files on disk, not to the object.
    std::function<void(const Pack&)> breakIt;
    const char* expected; // the start of one reported line
};

TEST(PackCheck, ReportsWhatIsMissingOrBroken) {
    const BrokenCase cases[] = {
        {"key the code asks for", [](const Pack& p) { p.replace("assets/data/strings.json", "\"greeting\"", "\"hello\""); },
         "text key missing: greeting"},
        {"key a layout asks for", [](const Pack& p) { p.replace("assets/layouts/w.json", "title_key", "other_key"); },
         "text key missing: other_key"},
        {"key the data asks for", [](const Pack& p) { p.replace("assets/data/main_config.json", "sb_text", "sb_texts"); },
         "text key missing: sb_texts"},
        {"kept screen key", [](const Pack& p) { p.replace("assets/data/strings.json", "\"screen_key\"", "\"screen\""); },
         "text key missing: screen_key"},
        {"one locale", [](const Pack& p) { p.replace("assets/data/strings.json", "\"de_DE\": \"de Bomb\"", "\"de\": \"x\""); },
         "text key sb_title has no de_DE text"},
        {"character the font lacks", [](const Pack& p) { p.replace("assets/data/strings.json", "Hello", "Hello\u2026"); },
         "font f has no character U+2026 of greeting"},
        {"configured texture file", [](const Pack& p) { p.remove("assets/gui/t.png"); }, "texture missing: gui/t.png"},
        {"atlas region", [](const Pack& p) { p.replace("assets/gui/t.xml", "black_square", "white_square"); },
         "texture missing: black_square"},
        {"picture a decor choice offers", [](const Pack& p) {
             // Two changes are needed: the scenario file has to be listed in the configuration and
             // also written. With choseVariants the step's animCast is a prefix, and look_2 is one
             // of the numbered pictures it stands for.
             p.replace("assets/data/main_config.json", "\"gui/t.xml\"]", "\"gui/t.xml\", \"data/scenarios.json\"]");
             p.write("assets/data/scenarios.json", R"({"mapScenarios": [{"ident": "s", "steps": [
                 {"type": "repair_map_item", "data": "item", "animCast": "look_", "choseVariants": true}]}]})"); },
         "texture missing: look_2"},
        {"animation library", [](const Pack& p) { p.remove("assets/lib/anim_config.json"); }, "animation library missing: anim"},
        {"library that does not read", [](const Pack& p) { p.replace("assets/lib/anim_config.json", "\"movies\"", "\"films\""); },
         "animation library does not read: anim"},
        {"labelled sequence", [](const Pack& p) { p.replace("assets/lib/anim_config.json", "\"blink\"", "\"wink\""); },
         "animation missing: anim chip/blink"},
        {"movie of a library", [](const Pack& p) { p.replace("assets/lib/anim_config.json", "\"chip\"", "\"gem\""); },
         "animation missing: anim chip"},
        {"font", [](const Pack& p) { p.remove("assets/fonts/f.json"); }, "font missing: fonts/f.json"},
        {"tutorial start-up queues", [](const Pack& p) { p.remove("assets/data/tutorials/tutorial_vertical.json"); },
         "tutorial missing: data/tutorials/tutorial_vertical.json"},
        {"layout start-up queues", [](const Pack& p) { p.remove("assets/layouts/w.json"); }, "layout missing: layouts/w.json"},
        {"layout that does not read", [](const Pack& p) { p.write("assets/layouts/w.json", "{\"type\": "); },
         "layout does not read: layouts/w.json"},
        {"sound file", [](const Pack& p) { p.remove("assets/sounds/tap.wav"); }, "sound file missing: sounds/tap.wav"},
        {"sound that is no WAV", [](const Pack& p) { p.write("assets/sounds/tap.wav", "OggS and more bytes"); },
         "sound file is no WAV: sounds/tap.wav"},
        {"sound the code plays", [](const Pack& p) { p.write("src/b.cpp", R"(sounds.playSound("whoosh", 1);)"); },
         "sound id not configured: whoosh"},
        {"music without a file", [](const Pack& p) { p.replace("assets/data/main_config.json", "[\"song\"]", "[\"tune\"]"); },
         "music id has no sound file: tune"},
        {"broken level", [](const Pack& p) { p.write("assets/data/levels/01_a.json", "{\"width\": "); },
         "level does not read: data/levels/01_a.json"},
        {"start booster a level cannot place", [](const Pack& p) {
             // The level stays the same and the booster changes: no cell of the level answers to
             // type 6.
             p.replace("assets/data/main_config.json", "{\"specType\": 4", "{\"specType\": 6"); },
         "level has no start-booster cell for special type 6 of start booster 1: data/levels/01_a.json"},
        {"level file of a prototype", [](const Pack& p) {
             // An attempt is a suffix to the level's ident, so "_b" asks for a file of its own
             // beside 01_a.json.
             p.replace("assets/data/main_config.json", "\"attempts\": []", "\"attempts\": [\"_b\"]"); },
         "level file missing for level 01_a attempt _b"},
        {"unknown configuration key", [](const Pack& p) {
             // The expected text stops after the prefix, so the case does not depend on how the
             // warning about the unknown key is worded.
             p.replace("assets/data/main_config.json", "\"maxLives\"", "\"maxLifes\""); },
         "main_config: "},
        {"top-level key", [](const Pack& p) { p.replace("assets/data/main_config.json", "\"bankData\"", "\"bank\""); },
         "main_config: no \"bankData\" object"},
        {"digit in two groups", [](const Pack& p) { p.replace("assets/data/split_config.json", "[5, 6", "[3, 5, 6"); },
         "split_config: digit 3 is in 2 groups"},
        {"digit in no group", [](const Pack& p) { p.replace("assets/data/split_config.json", "8, 9", "8"); },
         "split_config: digit 9 is in 0 groups"},
        {"movie that does not decode", [](const Pack& p) { p.write("assets/video/m.mp4", "not a movie"); },
         "movie does not play: video/m.mp4"},
        {"movie", [](const Pack& p) { p.remove("assets/video/m.mp4"); }, "movie missing: video/m.mp4"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new pack for each case, so changes do not add up. The name can be reused because the
        // previous pack is deleted at the end of its round.
        Pack pack("broken");
        c.breakIt(pack);
        const std::vector<std::string> problems = pack.check();
        // rfind from position 0 compares the beginning of the line only. Other lines are allowed,
        // since one change can cause several findings.
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& line) { return line.rfind(c.expected, 0) == 0; });
        EXPECT_TRUE(found) << "expected a line starting with: " << c.expected << "\ngot " << problems.size() << " lines"
                           << (problems.empty() ? "" : ", first: " + problems.front());
    }
}

// A pack with a safe and a level-cap event and the files each family's windows and finale ask for.
void addEvents(const Pack& pack) {
    // The two safe events share one ident and so form one family with two steps, while the cap
    // family is a single event with two stages. Only its first stage has rewards, so a chest is
    // needed for stage 1 and not for stage 2.
    pack.write("assets/data/events.json", R"({"events": [
      {"ident": "safe_1", "sharedIdent": "safe", "type": "safe", "stages": [{}]},
      {"ident": "safe_2", "sharedIdent": "safe", "type": "safe", "stages": [{}]},
      {"ident": "cap_1", "sharedIdent": "cap", "type": "levelcap", "stages": [{"rewards": [{"type": "cash"}]}, {}]}]})");
    // These are the shared idents, not the types: the atlas of the levelcap event is
    // atlas_event_cap.
    for (const char* s : {"safe", "cap"}) {
        const std::string atlas = std::string("assets/gui/atlas_event_") + s;
        pack.write(atlas + ".png", "png");
        std::string regions;
        // Five of the six region names carry the shared ident; event_start_reward is the same in
        // both atlases.
        for (const std::string& name : {std::string(s) + "_icon", "start_" + std::string(s), "help_" + std::string(s),
                                        "lives_" + std::string(s), "get_lives_" + std::string(s), std::string("event_start_reward")}) {
            regions += R"(<SubTexture name=")" + name + R"(" x="0"/>)";
        }
        pack.write(atlas + ".xml", R"(<TextureAtlas imagePath="a.png">)" + regions + "</TextureAtlas>");
    }
    // Writes an animation library: a picture and a configuration with one movie per entry. Each
    // label gets a keyframe of duration 1 at its own index, so labels {"stop", "in"} start at 0
    // and 1 and become two separate sequences.
    auto library = [&pack](const std::string& name, const std::vector<std::pair<std::string, std::vector<std::string>>>& movies) {
        std::string list;
        for (const auto& [id, labels] : movies) {
            std::string keys;
            for (std::size_t i = 0; i < labels.size(); ++i) {
                keys += (i > 0 ? ", " : "") + std::string(R"({"index": )") + std::to_string(i) + R"(, "duration": 1, "label": ")" +
                        labels[i] + "\"}";
            }
            list += (list.empty() ? "" : ", ") + std::string(R"({"id": ")") + id + R"(", "layers": [{"name": "a", "keyframes": [)" +
                    keys + "]}]}";
        }
        pack.write("assets/gui/" + name + ".png", "png");
        pack.write("assets/gui/" + name + "_config.json", R"({"md5": "x", "textureGroups": [], "movies": [)" + list + "]}");
    };
    // Two safe events need a rest position for 1 and 2 and the moves 1_to_1, 1_to_2 and 2_to_2;
    // there is none from 2 back to 1.
    library("magictime_safe", {{"money_box", {"stop_1", "stop_2", "1_to_1", "1_to_2", "2_to_2"}}});
    // The library is named after the shared ident, its movies after the type. open_1 and idle_1
    // serve the one stage with rewards.
    library("event_gui_cap", {{"event_gui_levelcap", {"idle_cooldown", "stop_0", "stop_1", "open_1", "idle_1"}},
                              {"event_gui_levelcap_key", {"stop", "in"}}});
}

TEST(PackCheck, EveryEventFamilyHasItsPicturesAndSequences) {
    {
        // In a block of its own, so this pack is deleted before the broken ones are written.
        Pack pack("events_complete");
        addEvents(pack);
        EXPECT_EQ(pack.check(), std::vector<std::string>{});
    }
    const BrokenCase cases[] = {
        {"GUI atlas", [](const Pack& p) { p.remove("assets/gui/atlas_event_safe.xml"); }, "event atlas missing: gui/atlas_event_safe"},
        {"picture of a window", [](const Pack& p) { p.replace("assets/gui/atlas_event_cap.xml", "help_cap", "help"); },
         "event picture missing: gui/atlas_event_cap help_cap"},
        {"level-cap library", [](const Pack& p) { p.remove("assets/gui/event_gui_cap_config.json"); },
         "animation library missing: event_gui_cap"},
        {"chest of a reward stage", [](const Pack& p) { p.replace("assets/gui/event_gui_cap_config.json", "open_1", "open"); },
         "animation missing: event_gui_cap event_gui_levelcap/open_1"},
        {"safe's move between stages", [](const Pack& p) { p.replace("assets/gui/magictime_safe_config.json", "1_to_2", "1_2"); },
         "animation missing: magictime_safe money_box/1_to_2"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        Pack pack("events_broken");
        // The event files have to be there first, because the cases remove or edit them.
        addEvents(pack);
        c.breakIt(pack);
        const std::vector<std::string> problems = pack.check();
        const bool found = std::any_of(problems.begin(), problems.end(),
                                       [&](const std::string& line) { return line.rfind(c.expected, 0) == 0; });
        EXPECT_TRUE(found) << "expected a line starting with: " << c.expected << "\ngot " << problems.size() << " lines"
                           << (problems.empty() ? "" : ", first: " + problems.front());
    }
}

TEST(PackCheck, ScansOnlyWholeLiteralsOfTheCode) {
    Pack pack("scan");
    // The file is only read as text, so it need not compile. It holds a key with arguments, a key
    // put together at run time, a playSound call and the command form, in which the id comes
    // third.
    pack.write("src/c.cpp", R"(loc.getLocalizedText("timer_days", {n}); loc.getLocalizedText("prefix_" + id);
        sounds.playSound("fly_in"); P::SOUND_FUNCTION_PLAY_SOUND, d, "rune", 1)");
    // "greeting" comes from the pack's own a.cpp. "timer_days" counts although arguments follow
    // it, while "prefix_" is left out because the literal is only part of the key.
    EXPECT_EQ(PackCheck::scanTextKeys(pack.root / "src"), (std::set<std::string>{"greeting", "timer_days"}));
    // "tap" comes from the pack's CustomSoundNames.h and the other two from c.cpp; "match_" in
    // a.cpp is left out for the same reason as "prefix_".
    EXPECT_EQ(PackCheck::scanSoundIds(pack.root / "src"), (std::set<std::string>{"fly_in", "rune", "tap"}));
}

} // namespace
} // namespace wsp::check
