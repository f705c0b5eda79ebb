/*
 * Loads the map game's JSON files into a temporary MapGameData and cross-checks the records,
 * collecting each fault as a line of text. withFiles does the loading for both static entry points
 * and hands the filled data to a callback only when no problem has been noted so far. checkFiles
 * then runs the record checks, and checkBundleFiles looks for the files behind the bundle names.
 * The record checks share one problem list, which check() empties first. Scenario steps go through
 * the same check whether they come from the scenario collection or from an event.
 */
#include "map/MapDataCheck.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "core/registry/ModelRegistry.h"
#include "data/SeasonThemePrototype.h"
#include "map/MapGameData.h"
#include "platform/files/Files.h"
#include "map/QuestState.h"
#include "map/ScenarioStepType.h"
#include "data/dialog/DialogCharacterStateProto.h"
#include "data/dialog/DialogProto.h"
#include "data/dialog/DialogReplicaProto.h"
#include "map/quests/ScenarioResourcesStorage.h"

namespace wsp {

namespace {

// Makes an absent value and an empty one look the same, so the checks below need a single test for
// "not given".
std::string text(const std::optional<std::string>& value) { return value.value_or(std::string()); }

// Keeps empty parts and trims nothing: "a,,b" gives "a", "" and "b", and "a, b" gives "a" and "
// b". An empty list gives one empty part, so the result has at least one element.
std::vector<std::string> split(const std::string& list, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = list.find(separator, start);
        parts.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        // After a trailing separator start equals the list's length, which substr accepts, so "a,"
        // ends with an empty part.
        start = end + 1;
    }
    return parts;
}

// The loader's access to the collections it fills.
struct Loader : ModelAccessLevel {
    // The key selects the writable overloads of MapGameData's accessors, such as map(key); without
    // it they return const references that cannot be filled.
    static Key key() { return modelKey(); }
};

// Refuses an empty text, a sign and a decimal point, so what passes can go to std::stol without it
// throwing for want of digits. The length still has to be limited by the caller.
bool isDigits(const std::string& value) {
    return !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Compares with explicit character ranges, so the answer does not depend on the locale. Dots and
// slashes are refused, so "../a" and "a.png" both fail, and so does an empty name.
bool MapDataCheck::isSafeName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// Puts the separator only between entries: "a" and "b" become "a; b".
std::string MapDataCheck::message(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

// Problems from reading stop the work before the callback runs, so the callback gets an empty list
// and collections that were read without error. An exception from the callback is caught here too
// and becomes one more line.
std::vector<std::string> MapDataCheck::withFiles(const std::vector<std::filesystem::path>& roots, const Reader& use) {
    std::vector<std::string> problems;
    // The first root that holds the file decides. If that copy cannot be read or parsed, the
    // problem is noted and later roots are not tried. A file found in no root returns false
    // without a note, which is how the callers tell "missing" from "broken".
    auto read = [&](const std::string& relative, Value& out) {
        for (const auto& root : roots) {
            const std::filesystem::path file = root / relative;
            if (!Files::exists(file)) continue;
            try {
                out = Value::parseJson(Files::readText(file));
                return true;
            } catch (const std::exception& e) {
                problems.push_back(relative + ": " + e.what());
                return false;
            }
        }
        return false;
    };
    Value config;
    if (!read("data/main_config.json", config)) {
        // A broken configuration has already left its own line, so "missing" is added only when
        // the list is empty.
        if (problems.empty()) problems.emplace_back("data/main_config.json: missing");
        return problems;
    }
    try {
        // The registry is declared before the game data made from it, so it is also destroyed
        // after it.
        ModelRegistry registry(&MapGameData::registerCollections);
        MapGameData game(registry);
        game.readExternal(config["game"]);
        const ModelAccessLevel::Key key = Loader::key();
        // The names are compared with file stems, so an entry such as "data/maps.json" fills the
        // map parts. The pointers lead into game, which outlives this list.
        const std::vector<std::pair<std::string, SerializableData*>> files = {
            {"maps", &game.map(key)},           {"quests", &game.quests(key)},
            {"scenarios", &game.scenarios(key)}, {"characters", &game.characters(key)},
            {"dialogs", &game.dialogPrototypesCollection(key)}, {"events", &game.events(key)}};
        for (const auto& [name, collection] : files) {
            // The loader names an object after its file, so a second file of the name would replace it.
            int named = 0;
            // Folders do not count here: "a/maps.json" and "b/maps.json" both have the stem
            // "maps", so named becomes 2 and is reported.
            for (const Value& entry : config["environment"]["urls"]["files"].asArray()) {
                const std::filesystem::path file(entry.asString());
                if (file.stem() == name && file.extension() == ".json") ++named;
            }
            if (named > 1) problems.push_back("main_config: " + std::to_string(named) + " files load as \"" + name + "\"");
            for (const Value& entry : config["environment"]["urls"]["files"].asArray()) {
                const std::string path = entry.asString();
                const std::filesystem::path file(path);
                if (file.stem() != name || file.extension() != ".json") continue;
                Value object;
                // A read that fails leaves the list non-empty in either case, by its own note or
                // by the one added here, so the data is not used afterwards.
                if (read(path, object)) collection->readExternal(object);
                else if (problems.empty()) problems.push_back(path + ": missing");
                // Only the first entry with the name is read; further ones were counted above.
                break;
            }
        }
        if (!problems.empty()) return problems;
        use(game, config, problems);
        return problems;
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
        return problems;
    }
}

// The assignment replaces the list instead of adding to it, which loses nothing because withFiles
// passes an empty one.
std::vector<std::string> MapDataCheck::checkFiles(const std::vector<std::filesystem::path>& roots) {
    return withFiles(roots, [](const MapGameData& game, const Value&, std::vector<std::string>& problems) {
        problems = MapDataCheck(game).check();
    });
}

std::vector<std::string> MapDataCheck::checkBundleFiles(const std::vector<std::filesystem::path>& roots) {
    return withFiles(roots, [&roots](const MapGameData& game, const Value& config, std::vector<std::string>& problems) {
        // The parts are joined as plain text, so the share value has to end with its own
        // separator: "assets/" and bundle "fair" give "assets/map/animations/fair.png".
        const std::string folder = config["environment"]["urls"]["share"].asString() + "map/animations/";
        // Each file is looked up over all roots by itself, so a bundle's picture may come from one
        // folder and its description from another.
        auto found = [&roots](const std::string& relative) {
            return std::any_of(roots.begin(), roots.end(), [&](const auto& root) { return Files::exists(root / relative); });
        };
        for (const std::string& bundle : MapDataCheck(game).bundles()) {
            const std::string base = folder + bundle;
            if (!found(base + ".png") && !found(base + ".atf")) problems.push_back("bundle \"" + bundle + "\": no picture " + base + ".png");
            if (!found(base + "_config.json")) problems.push_back("bundle \"" + bundle + "\": no description " + base + "_config.json");
        }
    });
}

std::vector<std::string> MapDataCheck::check() {
    // Clearing first lets the same object be checked again without repeating the earlier lines.
    _problems.clear();
    checkMaps();
    checkQuests();
    checkChapters();
    checkScenarios();
    checkEvents();
    return _problems;
}

// Quests need no loop of their own, because they refer to scenarios by ident and the scenario
// collection is walked whole. Events carry their scenarios inside them, so those are visited
// separately.
std::set<std::string> MapDataCheck::bundles() const {
    std::set<std::string> out;
    for (const auto& scenario : _game.scenarios().m_mapScenarios()) {
        if (scenario) addBundles(*scenario, out);
    }
    for (const auto& event : _game.events().m_events()) {
        if (!event) continue;
        for (std::uint32_t i = 0; i < event->stagesCount(); ++i) {
            const auto& stage = event->getStage(i);
            if (stage && stage->m_completeScenario()) addBundles(*stage->m_completeScenario(), out);
        }
        // The loop runs over addresses, so the three scenario holders are not copied; each may be
        // empty.
        for (const auto* scenario : {&event->m_startScenario(), &event->m_startScenario2(), &event->m_rollBackScenario()}) {
            if (*scenario) addBundles(**scenario, out);
        }
    }
    return out;
}

// Three kinds of step lead to bundles: a movie names one directly, a character being shown names
// one through its clip, and a dialog through the characters of its replicas. The clip and
// character names are converted by ScenarioResourcesStorage, so the set holds bundle names and not
// the raw names from the data.
void MapDataCheck::addBundles(const ScenarioPrototype& scenario, std::set<std::string>& out) const {
    const ScenarioResourcesStorage names(text(_game.map().m_introAtlasCharacters()));
    const auto& dialogs = _game.getDialogPrototypesCollection();
    for (const auto& step : scenario.m_steps()) {
        if (!step) continue;
        const std::string type = text(step->m_type());
        const std::string data = text(step->m_data());
        if (type == ScenarioStepType::MOVIE && !data.empty()) out.insert(data);
        // Only showing a character adds a bundle; the hide action adds none.
        if (type == ScenarioStepType::CHARACTER_ACTION && step->m_character() &&
            text(step->m_character()->m_actionType()) == MapCharacterStatePrototype::ACTION_SHOW) {
            out.insert(names.convertMapCharClipToBundleName(text(step->m_character()->m_clip())));
        }
        if (type != ScenarioStepType::SHOW_DIALOG && type != ScenarioStepType::SHOW_RANDOM_DIALOG) continue;
        // A plain dialog step uses its whole data as one ident, commas included, while a random
        // one holds a comma-separated list. Every dialog of that list is followed, since any of
        // them may be the one shown.
        for (const std::string& ident : type == ScenarioStepType::SHOW_DIALOG ? std::vector<std::string>{data} : split(data, ',')) {
            const auto dialog = dialogs.getDialogByIdent(ident);
            // An unknown dialog is passed over here because checkScenario reports it.
            if (!dialog) continue;
            for (const auto& replica : dialog->m_replicas()) {
                if (!replica) continue;
                for (const auto& character : replica->m_characters()) {
                    const std::string name = character ? text(character->m_characterIdent()) : std::string();
                    if (!name.empty()) out.insert(ScenarioResourcesStorage::convertDialogCharNameToBundleName(name));
                }
            }
        }
    }
}

// An absent name arrives as an empty text and is reported too, so each field passed here is in
// effect required.
void MapDataCheck::checkPathName(const std::string& owner, std::string_view what, std::string_view name) {
    if (!isSafeName(name)) {
        problem(owner + ": " + std::string(what) + " \"" + std::string(name) + "\" is not a plain name of [A-Za-z0-9_-]");
    }
}

bool MapDataCheck::hasMap(std::string_view ident) const { return _game.map().getMapProtoByIdent(ident) != nullptr; }

// Searches the items of every map part, so an item counts as existing whichever part holds it.
bool MapDataCheck::hasItem(std::string_view ident) const {
    for (const auto& part : _game.map().m_mapParts()) {
        if (part && part->getMapItemByIdent(ident)) return true;
    }
    return false;
}

bool MapDataCheck::hasLevel(std::string_view ident) const {
    return _game.getLevelPrototypesCollection().byIdent(ident) != nullptr;
}

// Gate idents are gathered from all parts before any target is looked up, because a gate may lead
// to a part that comes later in the list.
void MapDataCheck::checkMaps() {
    std::set<std::string> gates;
    for (const auto& part : _game.map().m_mapParts()) {
        for (const auto& gate : part->m_mapGates()) gates.insert(text(gate->m_ident()));
    }
    for (const auto& part : _game.map().m_mapParts()) {
        const std::string owner = "map part \"" + text(part->m_ident()) + "\"";
        const auto& background = part->m_backgroundData();
        if (!background) {
            problem(owner + ": no backgroundData");
        } else {
            checkPathName(owner, "background", text(background->m_ident()));
            // Zero is refused along with negative numbers, since the segment values serve as
            // divisors.
            if (background->m_segment_count() <= 0 || background->m_segment_horisontal() <= 0 ||
                background->m_segment_size() <= 0) {
                problem(owner + ": segment_count, segment_horisontal and segment_size must be above 0");
            }
        }
        for (const auto& item : part->m_mapItems()) {
            const std::string itemOwner = owner + " item \"" + item->getIdent() + "\"";
            // Becomes true once a stage without a quest is found. An item whose stages all wait
            // for quests, or that has no stages, is reported.
            bool plain = false;
            for (const auto& stage : item->m_optimizations()) {
                if (text(stage->m_quest()).empty()) plain = true;
                else if (!_game.quests().getByIdent(*stage->m_quest())) {
                    problem(itemOwner + ": stage quest \"" + *stage->m_quest() + "\" does not exist");
                }
                checkPathName(itemOwner, "atlas", text(stage->m_atlas()));
            }
            if (!plain) problem(itemOwner + ": no atlas stage without quest");
        }
        for (const auto& gate : part->m_mapGates()) {
            if (!gates.contains(text(gate->m_targetIdent()))) {
                problem(owner + " gate \"" + text(gate->m_ident()) + "\": target \"" + text(gate->m_targetIdent()) +
                        "\" does not exist");
            }
        }
    }
}

// Checks that parents and scenarios exist first, then looks for cycles. An empty scenario name
// means the quest has none and is accepted.
void MapDataCheck::checkQuests() {
    const QuestsData& quests = _game.quests();
    for (const auto& quest : quests.m_mapQuests()) {
        const std::string owner = "quest \"" + text(quest->m_ident()) + "\"";
        for (const std::string& parent : quest->m_parents()) {
            if (!quests.getByIdent(parent)) problem(owner + ": parent \"" + parent + "\" does not exist");
        }
        for (const auto* scenario : {&quest->m_startScenario(), &quest->m_finishScenario()}) {
            if (!text(*scenario).empty() && !_game.scenarios().getScenarioById(**scenario)) {
                problem(owner + ": scenario \"" + **scenario + "\" does not exist");
            }
        }
    }
    // A cycle of parents: a depth-first walk meets a quest that is still on its path.
    enum class Mark { None, OnPath, Done };
    // A quest not met yet gets its entry through operator[], which value-initialises it to None,
    // so None has to stay the enumerator with value 0.
    std::map<std::string, Mark> marks;
    // Returns true when following parents from ident runs into the current path. With a's parent b
    // and b's parent a, the walk marks a, then b, then meets a as OnPath. Done quests are not
    // walked again, so parents shared by many quests cost one walk.
    std::function<bool(const std::string&)> cyclic = [&](const std::string& ident) {
        // The recursion below adds entries to marks, but a std::map keeps references to its
        // elements valid when it grows.
        Mark& mark = marks[ident];
        if (mark == Mark::OnPath) return true;
        if (mark == Mark::Done) return false;
        mark = Mark::OnPath;
        if (const auto quest = quests.getByIdent(ident)) {
            for (const std::string& parent : quest->m_parents()) {
                // Parents that do not exist were reported above and are left out of the walk.
                if (quests.getByIdent(parent) && cyclic(parent)) return true;
            }
        }
        marks[ident] = Mark::Done;
        return false;
    };
    for (const auto& quest : quests.m_mapQuests()) {
        if (marks[text(quest->m_ident())] == Mark::None && cyclic(text(quest->m_ident()))) {
            // The quest named is the one the walk started from, which may only lead into the cycle
            // without being part of it.
            problem("quest \"" + text(quest->m_ident()) + "\": its parents run in a cycle");
            // The walk leaves its path marked OnPath when it finds a cycle, so going on would also
            // report quests that merely lead to these marks.
            return;
        }
    }
}

// The position in the list fixes the ident: index 0 must be "chapter_1", index 1 "chapter_2".
// Order therefore matters as much as completeness.
void MapDataCheck::checkChapters() {
    const auto& chapters = _game.quests().m_chapters();
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const std::string ident = text(chapters[i]->m_ident());
        const std::string expected = "chapter_" + std::to_string(i + 1);
        if (ident != expected) {
            problem("chapter \"" + ident + "\": chapters must run \"chapter_1\", \"chapter_2\", ... without gaps; expected \"" +
                    expected + "\"");
            // One gap shifts all that follow: after "chapter_1" and "chapter_3" the later idents
            // would be reported as well, so the check ends at the first mismatch.
            return;
        }
        // A chapter marked as coming soon may lack a reward, but its quests are still looked up
        // below.
        if (!chapters[i]->m_isComingSoon() && chapters[i]->m_rewards().empty()) {
            problem("chapter \"" + ident + "\": no reward");
        }
        for (const std::string& quest : chapters[i]->m_quests()) {
            if (!_game.quests().getByIdent(quest)) problem("chapter \"" + ident + "\": quest \"" + quest + "\" does not exist");
        }
    }
}

void MapDataCheck::checkScenarios() {
    for (const auto& scenario : _game.scenarios().m_mapScenarios()) {
        checkScenario("scenario \"" + text(scenario->m_ident()) + "\"", *scenario);
    }
    // A dialog character's ident names its bundle, "dialogchar_" and the ident.
    for (const auto& character : _game.getDialogPrototypesCollection().m_characters()) {
        checkPathName("dialog character \"" + text(character->ident()) + "\"", "bundle", text(character->ident()));
    }
}

// Checks the names each step refers to, with what its data means depending on its type. Known
// types without a branch below pass with no further check. The step number in the messages counts
// from 0.
void MapDataCheck::checkScenario(const std::string& owner, const ScenarioPrototype& scenario) {
    const auto& dialogs = _game.getDialogPrototypesCollection();
    for (std::size_t i = 0; i < scenario.m_steps().size(); ++i) {
        const ScenarioStepPrototype& step = *scenario.m_steps()[i];
        const std::string type = text(step.m_type());
        const std::string data = text(step.m_data());
        const std::string at = owner + " step " + std::to_string(i) + " (" + type + ")";
        if (!ScenarioStepType::isKnown(type)) {
            problem(at + ": unknown step type");
            // Without a known type there is no telling what the data should hold, so the rest of
            // the step is skipped.
            continue;
        }
        auto needItem = [&](const std::string& item) {
            if (!hasItem(item)) problem(at + ": map item \"" + item + "\" does not exist");
        };
        auto needMap = [&](const std::string& map) {
            if (!hasMap(map)) problem(at + ": map part \"" + map + "\" does not exist");
        };
        if (type == ScenarioStepType::SHOW_DIALOG || type == ScenarioStepType::SHOW_RANDOM_DIALOG) {
            const auto idents = type == ScenarioStepType::SHOW_DIALOG ? std::vector<std::string>{data} : split(data, ',');
            for (const std::string& dialog : idents) {
                if (!dialogs.getDialogByIdent(dialog)) problem(at + ": dialog \"" + dialog + "\" does not exist");
            }
        } else if (type == ScenarioStepType::REPAIR_MAP_ITEM || type == ScenarioStepType::MOVE_CAMERA_ON_ITEM ||
                   type == ScenarioStepType::PLAY_ANIMATION) {
            needItem(data);
            // The map of an animation step is optional and looked up only when given.
            if (type == ScenarioStepType::PLAY_ANIMATION && !text(step.m_map()).empty()) needMap(*step.m_map());
        } else if (type == ScenarioStepType::CHANGE_MAP || type == ScenarioStepType::UNLOCK_MAP) {
            needMap(data);
        } else if (type == ScenarioStepType::COPY_CHOICE) {
            // The data has the form "bench|park|tree": an item, a map part and another item. Any
            // other number of parts is reported, and the parts are not indexed then.
            const auto parts = split(data, '|');
            if (parts.size() != 3) {
                problem(at + ": data must be item|map|item");
            } else {
                needItem(parts[0]);
                needMap(parts[1]);
                needItem(parts[2]);
            }
            if (!text(step.m_map()).empty()) needMap(*step.m_map());
        } else if (type == ScenarioStepType::MOVIE) {
            // Unlike in addBundles, an empty movie name is not passed over here but reported.
            checkPathName(at, "movie", data);
        } else if (type == ScenarioStepType::CHARACTER_ACTION) {
            const auto& character = *step.m_character();
            const std::string action = text(character.m_actionType());
            if (action != MapCharacterStatePrototype::ACTION_SHOW && action != MapCharacterStatePrototype::ACTION_HIDE) {
                problem(at + ": unknown action type \"" + action + "\"");
            }
            // The clip matters only for showing, where a bundle name is made from it; the raw clip
            // is what gets checked.
            if (action == MapCharacterStatePrototype::ACTION_SHOW) checkPathName(at, "bundle", text(character.m_clip()));
        }
    }
}

void MapDataCheck::checkEvents() {
    const EventsPrototypeCollection& events = _game.events();
    for (const auto& group : events.m_eventGroups()) {
        for (const std::string& ident : group->eventIdentList()) {
            if (!events.getEvent(ident)) problem(group->toString() + ": event \"" + ident + "\" does not exist");
        }
    }
    for (const auto& event : events.m_events()) {
        const std::string owner = "event \"" + text(event->m_ident()) + "\"";
        const std::string type = text(event->m_type());
        checkPathName(owner, "shared ident", text(event->m_sharedIdent()));
        if (type != EventPrototype::TYPE_MAP && type != EventPrototype::TYPE_RULER && type != EventPrototype::TYPE_SAFE &&
            type != EventPrototype::TYPE_LEVELCAP) {
            problem(owner + ": unknown event type \"" + type + "\"");
            // The checks that follow depend on the type, so an event of an unknown type gets none
            // of them, its scenarios included.
            continue;
        }
        if (type == EventPrototype::TYPE_MAP && !hasMap(text(event->m_mapIdent()))) {
            problem(owner + ": map part \"" + text(event->m_mapIdent()) + "\" does not exist");
        }
        // Entering picks the first active theme found in the list, so each theme found there needs its map.
        const std::string supported = text(event->m_supportedSeasonThemes());
        for (const auto& theme : _game.getSeasonThemes()) {
            const std::string ident = theme ? text(theme->getIdent()) : std::string();
            // A theme counts as supported when its ident occurs anywhere in the text, not only as
            // a whole entry. Only map events have themed maps.
            if (type != EventPrototype::TYPE_MAP || ident.empty() || supported.find(ident) == std::string::npos) continue;
            // Map part "fair" with theme "winter" needs a part "fair_winter".
            const std::string themed = text(event->m_mapIdent()) + "_" + ident;
            if (!hasMap(themed)) problem(owner + ": themed map part \"" + themed + "\" does not exist");
        }
        if (type == EventPrototype::TYPE_SAFE &&
            !(event->m_cashRequired() > 0 && event->m_cashRequired() < event->m_cashMax())) {
            problem(owner + ": a safe needs 0 < cashRequired < cashMax");
        }
        if (type == EventPrototype::TYPE_RULER) {
            if (event->stagesCount() < 1 || event->stagesCount() > 3) problem(owner + ": a ruler has 1 to 3 stages");
            long previous = 0;
            for (const auto& stage : event->m_stages()) {
                const std::string count = text(stage->m_levelToCompleteStage());
                // At most nine digits are converted, and 999999999 fits even a 32-bit long.
                // Anything else becomes -1, which is below any previous value and so fails the
                // next test.
                const long value = isDigits(count) && count.size() < 10 ? std::stol(count) : -1;
                // previous starts at 0, which rules out a first threshold of 0. For 5, 20, 15 the
                // third fails because 15 <= 20.
                if (value <= previous) {
                    problem(owner + ": ruler thresholds must be whole numbers above 0, each above the one before");
                    break;
                }
                previous = value;
            }
        }
        std::vector<std::string> postfixes;
        for (const std::string& p : split(text(event->m_levelPostfixes()), ',')) {
            if (!p.empty()) postfixes.push_back(p);
        }
        // An event without postfixes gets a single empty one, so the loop below still checks the
        // plain level ident once.
        if (postfixes.empty()) postfixes.emplace_back();
        for (std::uint32_t i = 0; i < event->stagesCount(); ++i) {
            const auto& stage = *event->getStage(i);
            if (type == EventPrototype::TYPE_MAP || type == EventPrototype::TYPE_LEVELCAP) {
                for (const std::string& postfix : postfixes) {
                    // For map and level cap events this field is the start of a level ident, while
                    // for a ruler it is a number. "lvl" with postfixes "_a,_b" requires levels
                    // "lvl_a" and "lvl_b".
                    const std::string level = text(stage.m_levelToCompleteStage()) + postfix;
                    checkPathName(owner, "level ident", level);
                    // A badly formed ident has just been reported, so the lookup is skipped to
                    // avoid a second line for the same level.
                    if (isSafeName(level) && !hasLevel(level)) {
                        problem(owner + " stage " + std::to_string(i) + ": level \"" + level + "\" does not exist");
                    }
                }
            }
            checkScenario(owner + " stage " + std::to_string(i), *stage.m_completeScenario());
        }
        // These scenarios belong to the event itself, so checkScenarios does not reach them.
        checkScenario(owner + " startScenario", *event->m_startScenario());
        checkScenario(owner + " startScenario2", *event->m_startScenario2());
        checkScenario(owner + " rollBackScenario", *event->m_rollBackScenario());
    }
    for (std::uint32_t i = 0; i < _game.getLevelPrototypesCollection().length(); ++i) {
        // Entries that are not a LevelPrototype make the cast null and are skipped.
        const auto level = std::dynamic_pointer_cast<LevelPrototype>(_game.getLevelPrototypesCollection().at(i));
        if (level) checkPathName("level " + std::to_string(i), "level ident", text(level->getIdent()));
    }
}

} // namespace wsp
