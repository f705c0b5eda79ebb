/*
 * Compares an asset folder with what the code and the pack's own configuration ask of it and
 * returns one line of text per problem found. run() reads main_config.json into _config first and
 * gives up if that is no object, because the paths and lists used afterwards come from it. The
 * check methods then append to the shared _problems and carry on after a failure, so one run
 * reports as much as it can. The names asked for come from the constant tables through standard(),
 * from regex scans of the source tree, and from the data files. checkEvents() must run before
 * checkFiles(), since it adds animation libraries and sequences to _required that checkFiles() and
 * checkLibrary() then look for.
 */
#include "PackCheck.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

#include "app/PackLayouts.h"
#include "board/BoardDataError.h"
#include "core/animation/LibraryMold.h"
#include "core/Logger.h"
#include "core/registry/ModelRegistry.h"
#include "data/BalancePrototype.h"
#include "engine/LevelValidator.h"
#include "level/StartBoostersController.h"
#include "map/MapDataCheck.h"
#include "map/MapGameData.h"
#include "platform/files/Files.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrame.h"

namespace wsp::check {

namespace fs = std::filesystem;

namespace {

// Keys of screens that keep their texts in the strings table but are not code yet: the loading
// screen, the wait caption, the store and the personal-data alerts.
const char* const kScreenTextKeys[] = {
    "play_button", "start_video_skippable", "loading_assets", "loading_map", "loading_expansion_pack",
    "loading_expansion_unzip", "loading_soft_update", "caption_wait", "connection_lost_window_title",
    "connection_lost_window_text", "settings_data_delete_confirmation_text", "settings_data_delete_confirm_button",
    "settings_data_delete_cancel_button"};

// Sound ids played by name in the turn engine and the board that are built at run time or whose
// callers are not written yet.
const char* const kPlayedSoundIds[] = {
    "bonus", "candy_gem", "fire_wave", "glass_break", "goal_complete", "ladybug", "little_dragon_poof",
    "magic_time_ambience", "match_1", "match_2", "match_3", "match_4", "match_5", "match_6", "match_7",
    "move_waterlily", "nut_end", "nut_fall", "rune", "shadow_enemy_1", "shadow_enemy_2", "shuffle", "super_bee",
    "super_rainbow", "super_square_bomb", "wall_crumble_metal", "wall_crumble_stone", "wrong_turn",
    "activate_booster", "booster_bee_fly", "fruit_fall_1", "fruit_fall_2", "fruit_fall_3", "slide_1", "slide_2",
    "slide_3"};

// Textures and animation libraries the game looks up by name.
const char* const kTextures[] = {"black_square"};
const char* const kAtlases[] = {"particles"};
// Each name needs a "_config.json" description with its picture beside it, somewhere under the
// asset folder. checkEvents() adds the libraries of the timed events to this list at run time.
const char* const kLibraries[] = {"gui_animations", "gamefield_animations", "gamefield_runes_animations",
                                  "MagicTime1"};
// A name here stands for a .png and a .json in the "fonts" folder. Each font is also tested
// against all texts of the strings table, so adding a font here demands that it covers the
// characters of all the locales.
const char* const kFonts[] = {"marvin_bitmap", "MarvinRound", "marvin_title"};
const char* const kMovie = "video/start_movie.mp4";
const char* const kTopLevelKeys[] = {"environment", "rating", "game", "gui", "balance", "bankData", "segmentation"};

bool isSource(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// A file that cannot be opened gives an empty string and no error, so a scan of it simply finds
// nothing.
std::string slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds the first capture group of each match to the set, so a pattern passed in must have one. The
// onlyFile test compares the bare file name, whatever folder the file is in. A folder that cannot
// be walked ends the loop through the error code, and the names found up to then stay in the set.
void collect(const fs::path& sources, const std::regex& pattern, std::set<std::string>& out,
             const char* onlyFile = nullptr) {
    std::error_code ec;
    for (fs::recursive_directory_iterator it(sources, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || !isSource(it->path())) continue;
        if (onlyFile != nullptr && it->path().filename() != onlyFile) continue;
        const std::string text = slurp(it->path());
        // The regex iterator and its matches point into the text, so the text has to be a named
        // local that outlives the loop.
        for (std::sregex_iterator m(text.begin(), text.end(), pattern), none; m != none; ++m) out.insert((*m)[1]);
    }
}

// Every string under a "localizeKey" key, at any depth of a layout.
void localizeKeys(const Value& node, std::set<std::string>& out) {
    // The walk goes down into the value of each key, a "localizeKey" included, so nested groups
    // need no special case. A "localizeKey" that is no string adds nothing itself.
    if (node.isObject()) {
        for (const auto& [key, value] : node.asObject()) {
            if (key == "localizeKey" && value.isString()) out.insert(value.asString());
            localizeKeys(value, out);
        }
    } else if (node.isArray()) {
        for (const Value& item : node.asArray()) localizeKeys(item, out);
    }
}

// The folder is cut off before the dot is looked for, so a dot in a folder name does no harm:
// "a.b/match_1.wav" gives "match_1". Just the last extension goes, so "x.y.wav" gives "x.y".
std::string stemOf(const std::string& url) {
    const auto slash = url.find_last_of('/');
    std::string id = slash == std::string::npos ? url : url.substr(slash + 1);
    if (const auto dot = id.find_last_of('.'); dot != std::string::npos) id.erase(dot);
    return id;
}

// The code points of UTF-8 text; a broken sequence gives U+FFFD, which no font of ours has.
std::vector<std::uint32_t> codePoints(const std::string& text) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many bytes follow: 0xC3 >> 5 is 6, so one more; 0xE2
        // >> 4 is 14, so two; 0xF0 >> 3 is 30, so three. A byte that cannot start a character,
        // such as 0x80, gives -1.
        const int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut short by the end of the text must be caught here, before the loop below
        // reads its following bytes. Stepping on by a single byte lets decoding pick up again at
        // the next good lead byte.
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three following bytes. For the bytes C3 A9 the lead gives 3, and (3 << 6) | 0x29 is
        // 0xE9.
        std::uint32_t code = extra == 0 ? b : b & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Pads to at least four digits, as code points are usually written: 0xE9 gives "00E9", while
// 0x1F600 keeps its five digits. A 32-bit value has at most eight, so the buffer is large enough.
std::string hex(std::uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", code);
    return text;
}

} // namespace

// Turns the constant tables into sets. The sequences stay empty here; checkEvents() fills them
// from the events the pack holds.
PackCheck::Requirements PackCheck::standard() {
    Requirements r;
    r.textKeys.insert(std::begin(kScreenTextKeys), std::end(kScreenTextKeys));
    r.soundIds.insert(std::begin(kPlayedSoundIds), std::end(kPlayedSoundIds));
    r.textures.insert(std::begin(kTextures), std::end(kTextures));
    r.atlases.insert(std::begin(kAtlases), std::end(kAtlases));
    r.libraries.insert(std::begin(kLibraries), std::end(kLibraries));
    r.fonts.insert(std::begin(kFonts), std::end(kFonts));
    r.movies.insert(kMovie);
    // What start-up queues for the tables of this build.
    r.layouts = PackLayouts::paths("");
    return r;
}

PackCheck::PackCheck(fs::path assets, fs::path sources, Requirements required)
    : _assets(std::move(assets)), _sources(std::move(sources)), _required(std::move(required)) {}

// Finds calls whose first argument is a plain string literal: the closing quote must be followed
// by a comma or a bracket. A key put together with "+" does not match, so such keys have to reach
// the check another way, through kScreenTextKeys or the data files.
std::set<std::string> PackCheck::scanTextKeys(const fs::path& sources) {
    std::set<std::string> keys;
    collect(sources, std::regex(R"re(getLocalizedText\(\s*"([^"]+)"\s*[,)])re"), keys);
    return keys;
}

std::set<std::string> PackCheck::scanSoundIds(const fs::path& sources) {
    std::set<std::string> ids;
    // This pattern takes any string that is assigned, so it is limited to the one header of sound
    // names; over the whole tree it would collect unrelated strings. The quote before the last
    // bracket is escaped because a bracket followed directly by a quote would end the raw string.
    // The two patterns below use the "re" delimiter for the same reason.
    collect(sources, std::regex(R"(=\s*"([^"]+)\")"), ids, "CustomSoundNames.h");
    collect(sources, std::regex(R"re(SOUND_FUNCTION_PLAY_SOUND,[^,]+,\s*"([^"]+)"\s*[,)])re"), ids);
    collect(sources, std::regex(R"re(playSound\(\s*"([^"]+)"\s*[,)])re"), ids);
    return ids;
}

bool PackCheck::exists(const std::string& relative) const { return Files::exists(_assets / relative); }

// Records a failure itself and returns an empty Value, so callers can go on without a test of
// their own. A broken file that two checks read, such as the scenarios, is therefore reported by
// both.
Value PackCheck::readJson(const std::string& relative) {
    if (!exists(relative)) {
        problem("missing file: " + relative);
        return {};
    }
    try {
        return Value::parseJson(Files::readText(_assets / relative));
    } catch (const std::exception& e) {
        problem("unreadable JSON: " + relative + ": " + e.what());
        return {};
    }
}

std::vector<std::string> PackCheck::run() {
    _problems.clear();
    _config = readJson("data/main_config.json");
    // A missing or unreadable file has already been reported by readJson(). The extra line is for
    // a file that parses but holds something other than an object, where the list is still empty.
    if (!_config.isObject()) {
        if (_problems.empty()) problem("data/main_config.json: not an object");
        return _problems;
    }
    checkConfigs();
    checkStrings();
    checkSounds();
    checkEvents();
    checkFiles();
    checkMovie();
    checkLevels();
    checkLayouts();
    return _problems;
}

void PackCheck::checkConfigs() {
    for (const char* key : kTopLevelKeys) {
        if (!_config[key].isObject()) problem(std::string("main_config: no \"") + key + "\" object");
    }
    // The models log a warning for every key they do not know: a typo in the pack shows up here.
    std::vector<std::string> warnings;
    // The models report through the current logger, which is global, so a local one that collects
    // lines takes its place while they read. The console sink does nothing, which keeps the output
    // of the check to its own list.
    Logger::Sinks sinks;
    sinks.debugLog = [&](const std::string&, const std::string& line) { warnings.push_back(line); };
    sinks.debugLogVersion = [] { return std::string("check"); };
    sinks.console = [](const std::string&) {};
    Logger logger(sinks);
    Logger* previous = Logger::setCurrent(&logger);
    logger.init("[check]", true);
    // Drops whatever init() logged itself, so that what is left afterwards comes from reading the
    // models.
    warnings.clear();
    try {
        // The models are built just for the lines they log and are thrown away at the end of the
        // block. If the game part throws, the balance part is not read in this run.
        ModelRegistry registry(&MapGameData::registerCollections);
        MapGameData game(registry);
        game.readExternal(_config["game"]);
        BalancePrototype balance;
        balance.readExternal(_config["balance"]);
    } catch (const std::exception& e) {
        warnings.push_back(e.what());
    }
    // This comes after the catch so that it also runs when a model threw. Without it the global
    // pointer would keep naming the local logger after this method returns.
    Logger::setCurrent(previous);
    // A key that a price segment names is read by segmentation from the raw configuration, not by
    // the typed model it sits in, so the model's warning about it is no typo.
    std::vector<std::string> segmentKeys;
    const std::pair<const char*, const char*> priceCategories[] = {{"wheel", "wsp::WheelOfFortuneProto"},
                                                                   {"turns", "wsp::TurnsPurchasePrototype"},
                                                                   {"boosters", "wsp::BoosterPrototype"},
                                                                   {"startBoosters", "wsp::StartBoosterPrototype"}};
    for (const auto& [category, model] : priceCategories) {
        for (const Value& segment : _config["segmentation"][category]["segments"].asArray()) {
            if (!segment["return"].isString()) continue;
            // The text has to match the models' warning word for word, since it is searched for
            // inside the logged line. For a "turns" segment that returns "price_b" it is "Property
            // 'price_b' not found on wsp::TurnsPurchasePrototype ". The space at the end closes
            // the class name, so a longer name with the same beginning does not match, and the
            // same key on another model is still reported.
            segmentKeys.push_back("Property '" + segment["return"].asString() + "' not found on " + model + " ");
        }
    }
    for (const std::string& line : warnings) {
        const bool named = std::any_of(segmentKeys.begin(), segmentKeys.end(),
                                       [&line](const std::string& key) { return line.find(key) != std::string::npos; });
        if (!named) problem("main_config: " + line);
    }

    // A level a segment names is loaded from its variant file for that segment's players.
    for (const Value& segment : _config["segmentation"]["levels"]["segments"].asArray()) {
        const std::string postfix = "_" + segment["return"].asString();
        const std::string list = segment["levels"].isString() ? segment["levels"].asString() : std::string();
        // Splits the comma-separated list. For "12,15" the first pass takes "12" and moves start
        // to 3; the second finds no comma, so std::min turns npos into the size 5, takes "15" and
        // sets start to 6, which ends the loop. With a return of "b" the files are 12_b.json and
        // 15_b.json. Spaces are not trimmed, and a comma at the end gives one more, empty ident
        // that is looked up like the others.
        std::size_t start = 0;
        while (start <= list.size() && !list.empty()) {
            const std::size_t comma = std::min(list.find(',', start), list.size());
            const std::string ident = list.substr(start, comma - start);
            if (!exists("data/levels/" + ident + postfix + ".json")) problem("level variant missing: " + ident + postfix);
            start = comma + 1;
        }
    }

    const Value split = readJson("data/split_config.json");
    for (const char* group : {"a", "b"}) {
        if (!split[group].isObject()) problem(std::string("split_config: no group \"") + group + "\"");
    }
    // Each digit from 0 to 9 must be listed exactly once over all groups. None means that a digit
    // leads to no group, two that the choice is ambiguous. The count goes up per listed id, so a
    // digit written twice in one group fails as well.
    for (int digit = 0; digit <= 9; ++digit) {
        int groups = 0;
        for (const auto& [name, group] : split.asObject()) {
            for (const Value& id : group["ids"].asArray()) {
                if (id.isNumber() && id.asNumber() == digit) ++groups;
            }
        }
        if (groups != 1) {
            problem("split_config: digit " + std::to_string(digit) + " is in " + std::to_string(groups) + " groups");
        }
    }
    // Start-up loads both orientations' tutorial files, from the group's folder when it has one.
    for (const auto& [name, group] : split.asObject()) {
        const std::string folder = "data/tutorials/" + (group["tutorial"].asBool(false) ? name + "/" : std::string());
        for (const char* file : {"tutorial_horizontal.json", "tutorial_vertical.json"}) {
            if (!exists(folder + file)) problem("tutorial missing: " + folder + file);
        }
    }
    // readJson() reports a missing file itself; the exists() test keeps that case from giving a
    // second line here.
    if (!readJson("data/state").isObject() && exists("data/state")) problem("data/state: not an object");
    for (const std::string& line : MapDataCheck::checkFiles({_assets})) problem("map data: " + line);
    for (const std::string& line : MapDataCheck::checkBundleFiles({_assets})) problem("map data: " + line);
}

// Works in three steps: it collects the text keys that code, configuration, map data and layouts
// ask for, tests the characters of all texts against the fonts, and then tests each key for its
// locales. A new source of keys has to be added before that last step, or its texts are not looked
// for.
void PackCheck::checkStrings() {
    const Value& urls = _config["environment"]["urls"];
    std::string file;
    for (const Value& entry : urls["files"].asArray()) {
        // The table is found by its file stem, so its folder and extension may change without a
        // change here.
        if (stemOf(entry.asString()) == "strings") file = entry.asString();
    }
    if (file.empty()) {
        problem("main_config: no \"strings\" file in environment.urls.files");
        return;
    }
    const Value table = readJson(file);

    std::set<std::string> keys = scanTextKeys(_sources);
    keys.insert(_required.textKeys.begin(), _required.textKeys.end());
    const Value& game = _config["game"];
    for (const Value& s : game["startBoosterPrototypesCollection"]["startBoosterPrototypes"].asArray()) {
        for (const char* field : {"name", "description"}) {
            if (s[field].isString()) keys.insert(s[field].asString());
        }
    }
    for (const Value& hint : game["gameHintsPrototype"].asArray()) {
        for (const char* field : {"titleKey", "descriptionKey"}) {
            if (hint[field].isString()) keys.insert(hint[field].asString());
        }
    }
    // The map's data names the texts of quests, chapters, dialogs, letters, scenario titles and
    // the organizer's characters.
    for (const Value& entry : urls["files"].asArray()) {
        const std::string path = entry.asString();
        const std::string stem = stemOf(path);
        if (!path.ends_with(".json")) continue;
        if (stem != "quests" && stem != "dialogs" && stem != "scenarios" && stem != "characters") continue;
        if (stem == "quests") keys.insert("chapter_coming_soon");
        if (stem == "dialogs") keys.insert({"character_unknown", "quest_notify"});
        const Value data = readJson(path);
        for (const Value& quest : data["mapQuests"].asArray()) keys.insert(quest["ident"].asString());
        for (const Value& chapter : data["chapters"].asArray()) {
            keys.insert(chapter["ident"].asString());
            if (chapter["description"].isString()) keys.insert(chapter["description"].asString());
        }
        for (const Value& dialog : data["dialogs"].asArray()) {
            for (const Value& replica : dialog["replicas"].asArray()) {
                keys.insert(dialog["ident"].asString() + "_" + (replica["ident"].isString() ? replica["ident"].asString() : "step_"));
                if (replica["letterId"].isString() && !replica["letterId"].asString().empty()) {
                    keys.insert(replica["letterId"].asString() + "_title");
                    keys.insert(replica["letterId"].asString() + "_text");
                }
            }
        }
        for (const Value& character : data["characters"].asArray()) keys.insert("character_" + character["ident"].asString());
        for (const Value& scenario : data["mapScenarios"].asArray()) {
            for (const Value& step : scenario["steps"].asArray()) {
                const std::string type = step["type"].asString();
                // The data of a step is a text key for these two types; for other types it is not
                // taken as one.
                if (type == "show_text" || type == "sometimes_later") keys.insert(step["data"].asString());
            }
        }
        for (const Value& character : data["charactersList"].asArray()) {
            const std::string prefix = "organizer_character_" + character["ident"].asString();
            for (const char* part : {"_name", "_job", "_fact"}) keys.insert(prefix + part);
            // Biography texts are numbered from 1, one per key quest: three entries in
            // "keyQuestIdents" ask for "_bio_1" to "_bio_3", and an empty list asks for none.
            for (std::size_t n = 1; n <= character["keyQuestIdents"].asArray().size(); ++n) {
                keys.insert(prefix + "_bio_" + std::to_string(n));
            }
        }
    }
    const std::string layouts = urls["layouts"].asString();
    std::error_code ec;
    if (!layouts.empty() && Files::isDirectory(_assets / layouts)) {
        for (fs::recursive_directory_iterator it(_assets / layouts, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            // The iterator gives paths that include the asset folder, while readJson() wants them
            // relative to it.
            localizeKeys(readJson(fs::relative(it->path(), _assets).string()), keys);
        }
    }
    // Every character of every text must be in each font, or it shows as nothing.
    std::vector<std::pair<std::string, std::set<std::uint32_t>>> fonts;
    for (const std::string& font : _required.fonts) {
        const std::string path = "fonts/" + font + ".json";
        if (!exists(path)) continue; // reported with the files
        std::set<std::uint32_t> codes;
        const Value metrics = readJson(path);
        for (const Value& glyph : metrics["glyphs"].asArray()) codes.insert(static_cast<std::uint32_t>(glyph[0].asNumber()));
        fonts.emplace_back(font, std::move(codes));
    }
    for (const auto& [key, entry] : table.asObject()) {
        for (const auto& [locale, text] : entry.asObject()) {
            for (const auto& [font, codes] : fonts) {
                for (std::uint32_t code : codePoints(text.asString())) {
                    // The break leaves the loop over characters alone, so a text gives at most one
                    // line per font, naming the first character that font lacks. Broken UTF-8
                    // shows up here too, as U+FFFD.
                    if (!codes.contains(code)) {
                        problem("font " + font + " has no character U+" + hex(code) + " of " + key + " " + locale);
                        break;
                    }
                }
            }
        }
    }

    // Every key asked for, and every key the table has, in all five locales.
    for (const auto& [key, entry] : table.asObject()) keys.insert(key);
    for (const std::string& key : keys) {
        const Value& entry = table[key];
        // A key that is absent altogether gives this one line instead of one for each locale.
        if (!entry.isObject()) {
            problem("text key missing: " + key);
            continue;
        }
        for (const char* locale : LOCALES) {
            if (!entry[locale].isString()) problem("text key " + key + " has no " + locale + " text");
        }
    }
}

void PackCheck::checkSounds() {
    const Value& urls = _config["environment"]["urls"];
    std::set<std::string> configured;
    for (const Value& entry : urls["sounds"].asArray()) {
        const std::string& url = entry.asString();
        // The id is noted before the file is looked for, so a missing file is reported once and
        // not a second time as an unconfigured id further down.
        configured.insert(stemOf(url));
        if (!exists(url)) {
            problem("sound file missing: " + url);
            continue;
        }
        const Files::Bytes bytes = Files::readBytes(_assets / url);
        // A WAV file starts with "RIFF", four bytes of size and then "WAVE", twelve bytes in all.
        // The minimum keeps the copy inside a shorter file, and the size test has to come first in
        // the condition because substr(8) throws on a string of fewer than eight characters.
        const std::string head(bytes.begin(), bytes.begin() + static_cast<long>(std::min<std::size_t>(12, bytes.size())));
        if (head.size() < 12 || head.substr(0, 4) != "RIFF" || head.substr(8, 4) != "WAVE") {
            problem("sound file is no WAV: " + url);
        }
    }
    std::set<std::string> played = scanSoundIds(_sources);
    played.insert(_required.soundIds.begin(), _required.soundIds.end());
    for (const Value& b : _config["game"]["boosterPrototypesCollection"]["boosterPrototypes"].asArray()) {
        if (b["ident"].isString()) played.insert("booster_ident_" + b["ident"].asString());
    }
    for (const std::string& id : played) {
        if (!configured.contains(id)) problem("sound id not configured: " + id);
    }
    // The music list holds ids, not paths: each must equal the file stem of an entry in the sounds
    // list.
    for (const Value& id : urls["music"].asArray()) {
        if (!configured.contains(id.asString())) problem("music id has no sound file: " + id.asString());
    }
}

void PackCheck::checkEvents() {
    if (!exists("data/events.json")) return; // a pack without events; a listed file is the map data check's
    const Value events = readJson("data/events.json");
    // The parts are joined as plain text, so the "share" path must end with a slash: "share/"
    // gives "share/gui/".
    const std::string gui = _config["environment"]["urls"]["share"].asString() + "gui/";
    const std::regex region(R"(<SubTexture[^>]*\sname="([^"]+)\")");
    std::set<std::string> seen;
    for (const Value& event : events["events"].asArray()) {
        const std::string s = event["sharedIdent"].asString();
        const std::string type = event["type"].asString();
        // Events that share an ident share their pictures and library too, so the first one stands
        // for the family and later ones are passed over.
        if (s.empty() || !seen.insert(s).second) continue;
        const std::string atlas = gui + "atlas_event_" + s;
        if (!exists(atlas + ".xml") || !exists(atlas + ".png")) {
            problem("event atlas missing: " + atlas);
        } else {
            std::set<std::string> regions;
            const std::string text = slurp(_assets / (atlas + ".xml"));
            for (std::sregex_iterator m(text.begin(), text.end(), region), none; m != none; ++m) regions.insert((*m)[1]);
            for (const std::string& picture : {s + "_icon", "start_" + s, "help_" + s, "lives_" + s, "get_lives_" + s,
                                               std::string("event_start_reward")}) {
                if (!regions.contains(picture)) problem("event picture missing: " + atlas + " " + picture);
            }
        }
        const Value::Array& stages = event["stages"].asArray();
        std::set<std::string> sequences;
        std::string library;
        if (type == "levelcap") {
            library = "event_gui_" + s;
            int rewardStages = 0;
            // The number of sequences follows the stages that give a reward, not all stages. With
            // five stages of which three have rewards, the library needs stop_0 to stop_3, open_1
            // to open_3 and idle_1 to idle_3, besides the fixed names above.
            for (const Value& stage : stages) rewardStages += stage["rewards"].asArray().empty() ? 0 : 1;
            sequences = {"event_gui_levelcap/idle_cooldown", "event_gui_levelcap_key/stop", "event_gui_levelcap_key/in"};
            for (int n = 0; n <= rewardStages; ++n) sequences.insert("event_gui_levelcap/stop_" + std::to_string(n));
            for (int n = 1; n <= rewardStages; ++n) {
                sequences.insert("event_gui_levelcap/open_" + std::to_string(n));
                sequences.insert("event_gui_levelcap/idle_" + std::to_string(n));
            }
        } else if (type == "safe") {
            library = "magictime_" + s;
            // The safe stands at 1 to stages + 1 (full) and moves between any two of them upwards.
            const int last = static_cast<int>(stages.size()) + 1;
            // Three stages make last 4, which asks for stop_1 to stop_4 and ten moves from
            // "1_to_1" to "4_to_4". The inner loop starts at a, so a move that stays where it is
            // needs its sequence too.
            for (int a = 1; a <= last; ++a) {
                sequences.insert("money_box/stop_" + std::to_string(a));
                for (int b = a; b <= last; ++b) sequences.insert("money_box/" + std::to_string(a) + "_to_" + std::to_string(b));
            }
        } else if (type == "ruler") {
            library = "magictime_" + s;
            for (const char* box : {"MagicTime_box3", "MagicTime_box2", "MagicTime_box1", "MagicTime_box"}) {
                sequences.insert(std::string(box) + "/in");
                sequences.insert(std::string(box) + "/open");
            }
        }
        if (library.empty()) continue;
        // Nothing is looked up here. Putting the names into _required makes checkFiles() find the
        // library and checkLibrary() go through its sequences.
        _required.libraries.insert(library);
        _required.sequences[library].insert(sequences.begin(), sequences.end());
    }
}

void PackCheck::checkFiles() {
    const Value& urls = _config["environment"]["urls"];
    auto need = [&](std::string url, const std::string& what) {
        // The configuration may name a texture as .atf where the pack holds a .png, so
        // "a/chips.atf" is looked up as "a/chips.png". The url is taken by value because it is
        // changed here.
        if (url.size() > 4 && url.ends_with(".atf")) url.replace(url.size() - 4, 4, ".png");
        if (!exists(url)) problem(what + " missing: " + url);
    };
    for (const Value& t : urls["textures"].asArray()) need(t["texture"].asString(), "texture");
    for (const Value& f : urls["files"].asArray()) need(f.asString(), "file");
    for (const Value& f : urls["configs"].asArray()) need(f.asString(), "config");
    for (const std::string& font : _required.fonts) {
        for (const char* ext : {".png", ".json"}) need("fonts/" + font + ext, "font");
    }

    // Names the game looks up: pictures by file stem, atlas regions by their XML name, libraries
    // by their "_config.json" description next to their picture.
    std::set<std::string> pictures, atlases, regions;
    std::map<std::string, fs::path> libraries;
    const std::regex region(R"(<SubTexture[^>]*\sname="([^"]+)\")");
    std::error_code ec;
    for (fs::recursive_directory_iterator it(_assets, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path& p = it->path();
        const std::string stem = p.stem().string();
        if (p.extension() == ".png") pictures.insert(stem);
        // An XML file counts as an atlas when a picture of the same name lies next to it; other
        // XML files are left alone. The regions of all atlases go into one set, so a region is
        // found whichever atlas holds it.
        if (p.extension() == ".xml" && Files::exists(fs::path(p).replace_extension(".png"))) {
            atlases.insert(stem);
            const std::string text = slurp(p);
            for (std::sregex_iterator m(text.begin(), text.end(), region), none; m != none; ++m) regions.insert((*m)[1]);
        }
        const std::string name = p.filename().string();
        constexpr std::string_view LIBRARY_SUFFIX = "_config.json";
        // The base name is what comes before the suffix: "gui_animations_config.json" describes
        // "gui_animations" and needs gui_animations.png in the same folder. The size test leaves
        // out a file called just "_config.json", whose base would be empty. If two folders hold
        // the same base, emplace keeps the one met first.
        if (name.size() > LIBRARY_SUFFIX.size() && name.ends_with(LIBRARY_SUFFIX)) {
            const std::string base = name.substr(0, name.size() - LIBRARY_SUFFIX.size());
            if (Files::exists(p.parent_path() / (base + ".png"))) libraries.emplace(base, p);
        }
    }
    // A copy, because the decor pictures added below belong to the pack being checked and not to
    // the standing requirements.
    std::set<std::string> textures = _required.textures;
    // The pictures a scenario's decor choice offers: its "animCast" and 1, 2 and 3.
    for (const Value& f : urls["files"].asArray()) {
        // A listed file that does not exist was already reported by need() above, so it is passed
        // over without a second line.
        if (stemOf(f.asString()) != "scenarios" || !exists(f.asString())) continue;
        const Value scenarios = readJson(f.asString());
        for (const Value& scenario : scenarios["mapScenarios"].asArray()) {
            for (const Value& step : scenario["steps"].asArray()) {
                if (!step["choseVariants"].asBool(false) || !step["animCast"].isString()) continue;
                for (const char* n : {"1", "2", "3"}) textures.insert(step["animCast"].asString() + n);
            }
        }
    }
    for (const std::string& t : textures) {
        if (!pictures.contains(t) && !regions.contains(t)) problem("texture missing: " + t);
    }
    for (const std::string& a : _required.atlases) {
        if (!atlases.contains(a)) problem("atlas missing: " + a);
    }
    for (const std::string& l : _required.libraries) {
        if (!libraries.contains(l)) {
            problem("animation library missing: " + l);
        } else {
            checkLibrary(l, libraries.at(l));
        }
    }
}

// Reading the description is a test in itself and is done for each required library that was
// found. Sequences are looked for just in those that have an entry in _required.sequences.
void PackCheck::checkLibrary(const std::string& name, const fs::path& config) {
    LibraryMold library;
    try {
        library = LibraryMold::fromJSON(Value::parseJson(Files::readText(config)));
    } catch (const std::exception& e) {
        problem("animation library does not read: " + name + ": " + e.what());
        return;
    }
    const auto wanted = _required.sequences.find(name);
    if (wanted == _required.sequences.end()) return;
    for (const std::string& sequence : wanted->second) {
        // A sequence is written as movie and label: "money_box/1_to_2" asks for the label "1_to_2"
        // in the movie "money_box". Without a slash the label is empty, and it is enough that the
        // movie exists.
        const auto slash = sequence.find('/');
        const std::string movie = sequence.substr(0, slash);
        const std::string label = slash == std::string::npos ? "" : sequence.substr(slash + 1);
        bool found = false;
        for (MovieMold& m : library.movies) {
            if (m.id != movie) continue;
            // The labels of the frames are read right below, so they have to be filled in first.
            // This changes the movie, which is why the loop takes it by non-const reference. A
            // frame without labels is skipped by the test in the loop.
            m.fillLabels();
            found = label.empty();
            for (const auto& frame : m.labels) {
                if (frame && std::find(frame->begin(), frame->end(), label) != frame->end()) found = true;
            }
        }
        if (!found) problem("animation missing: " + name + " " + sequence);
    }
}

void PackCheck::checkMovie() {
    for (const std::string& movie : _required.movies) {
        if (!exists(movie)) {
            problem("movie missing: " + movie);
            continue;
        }
        try {
            // The flag is never set here, as nothing interrupts the check. It is declared before
            // the decoder and so outlives it. Decoding stops after the first frame, which shows
            // that the file opens and yields a picture.
            std::atomic<bool> cancelled{false};
            VideoDecoder decoder(_assets / movie, cancelled);
            VideoFrame frame;
            if (!decoder.next(frame) || decoder.width() <= 0) problem("movie has no picture: " + movie);
        } catch (const std::exception& e) {
            problem("movie does not play: " + movie + ": " + e.what());
        }
    }
}

void PackCheck::checkLevels() {
    const std::string root = _config["environment"]["urls"]["levels"].asString();
    if (root.empty() || !Files::isDirectory(_assets / root)) {
        problem("level folder missing: " + root);
        return;
    }
    // Every special type a start booster places: each level offers every start booster, so
    // each needs a cell on every level, or choosing it there would place nothing.
    std::map<std::uint32_t, std::string> boosterTypes;
    for (const Value& proto : _config["game"]["startBoosterPrototypesCollection"]["startBoosterPrototypes"].asArray()) {
        for (const Value& entry : proto["config"].asArray()) {
            if (entry["specType"].asInt() > 0 && entry["value"].asInt() > 0) {
                // The map is keyed by special type and emplace keeps the first entry, so when two
                // start boosters place the same type, the problem line names the first of them.
                boosterTypes.emplace(static_cast<std::uint32_t>(entry["specType"].asInt()), proto["ident"].asString());
            }
        }
    }
    std::error_code ec;
    // Goes through the .json files directly in the level folder, whether or not the configuration
    // lists them, so variants for attempts and segments are validated as well. Subfolders are not
    // entered.
    for (fs::directory_iterator it(_assets / root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        const std::string name = root + it->path().filename().string();
        try {
            const std::string text = Files::readText(it->path());
            // An exception from here is caught per file, so one bad level does not keep the others
            // from being read. The start-booster cells of that level are then not looked at.
            LevelValidator::validate(LevelValidator::parse(text));
            const std::set<std::uint32_t> placeable = StartBoostersController::placeableTypes(Value::parseJson(text));
            for (const auto& [type, booster] : boosterTypes) {
                if (placeable.count(type) == 0) {
                    problem("level has no start-booster cell for special type " + std::to_string(type) + " of start booster " +
                            booster + ": " + name);
                }
            }
        } catch (const std::exception& e) {
            problem("level does not read: " + name + ": " + e.what());
        }
    }
    // The other direction: levels the configuration lists must have their files. An attempt's
    // postfix is appended as it stands, so level "12" with "_2" needs 12_2.json. That differs from
    // the segments in checkConfigs(), where the underscore is added by the code.
    for (const Value& level : _config["game"]["levelPrototypesCollection"]["levelPrototypes"].asArray()) {
        const std::string ident = level["ident"].asString();
        if (!exists(root + ident + ".json")) problem("level file missing for level " + ident);
        for (const Value& postfix : level["attempts"].asArray()) {
            if (!exists(root + ident + postfix.asString() + ".json")) {
                problem("level file missing for level " + ident + " attempt " + postfix.asString());
            }
        }
    }
}

void PackCheck::checkLayouts() {
    const std::string root = _config["environment"]["urls"]["layouts"].asString();
    for (const std::string& name : _required.layouts) {
        const std::string path = root + name;
        if (!exists(path)) {
            problem("layout missing: " + path);
            continue;
        }
        try {
            // The test stops at the outermost value: it must parse and be an object. The texts a
            // layout names are gathered separately, in checkStrings().
            if (!Value::parseJson(Files::readText(_assets / path)).isObject()) problem("layout is no object: " + path);
        } catch (const std::exception& e) {
            problem("layout does not read: " + path + ": " + e.what());
        }
    }
}

} // namespace wsp::check
