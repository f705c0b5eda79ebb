#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wsp {

class MapGameData;
class Value;

// The consistency check of the map game's data files. The game trusts them at run time (lookups
// of names no record has give null, a cycle of parents makes every walk of the quest graph
// endless, a row of no segments divides the map size by zero), so bad data is refused before it
// is used: by the pack check at build time, by the soft updater before it installs an update and
// at start-up for the shipped data.
//
// Each problem is one line naming the record; an empty list is data the game can run on. Names
// that become file paths (atlases, bundles, backgrounds, movies, shared idents, level idents)
// may only hold [A-Za-z0-9_-], so no data file can reach outside the asset folders.
//
// The animation bundles the data names (a scenario's map characters, movies and the characters of
// its dialogs, in the scenario file and in the events' own scenarios) are listed too, so the pack
// check can tell a bundle that no file holds before a player meets it.
class MapDataCheck {
public:
    explicit MapDataCheck(const MapGameData& game) : _game(game) {}

    std::vector<std::string> check();
    // Every bundle a scenario, quest or event names, each once.
    std::set<std::string> bundles() const;
    // Reads the main configuration's game object and the map's data files from the first folder
    // that has each (an update's folder before the installed one) and checks them; a file that
    // cannot be read or parsed is a problem too.
    static std::vector<std::string> checkFiles(const std::vector<std::filesystem::path>& roots);
    // The problems as one message, empty when there are none.
    // The same files' bundles: a problem for each bundle whose picture (".png" or ".atf") or
    // description ("_config.json") is in none of the folders, under the share root of the main
    // configuration's "map/animations/".
    static std::vector<std::string> checkBundleFiles(const std::vector<std::filesystem::path>& roots);
    static std::string message(const std::vector<std::string>& problems);
    static bool isSafeName(std::string_view name);

private:
    using Reader = std::function<void(const MapGameData& game, const Value& config, std::vector<std::string>& problems)>;
    static std::vector<std::string> withFiles(const std::vector<std::filesystem::path>& roots, const Reader& use);
    void addBundles(const class ScenarioPrototype& scenario, std::set<std::string>& out) const;
    void checkMaps();
    void checkQuests();
    void checkChapters();
    void checkScenarios();
    void checkEvents();
    void checkScenario(const std::string& owner, const class ScenarioPrototype& scenario);
    void checkPathName(const std::string& owner, std::string_view what, std::string_view name);
    bool hasMap(std::string_view ident) const;
    bool hasItem(std::string_view ident) const;
    bool hasLevel(std::string_view ident) const;
    void problem(std::string text) { _problems.push_back(std::move(text)); }

    const MapGameData& _game;
    std::vector<std::string> _problems;
};

} // namespace wsp
