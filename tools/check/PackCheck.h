#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace wsp::check {

// Checks that the content pack in the asset folder is complete and consistent with the code:
// every text key the code or the data asks for exists in the five locales, every sound id the
// code plays is configured and generated, every texture, data file, library, font and the intro
// movie named by data or code is there, as is every animation bundle a scenario, quest or event
// names, the configurations read without model warnings, every level file passes the engine's
// level reader, every layout start-up queues is there, and every timed event has the pictures and
// sequences its windows and finale ask for.
//
// The code is scanned for the literals it passes (text keys, sound ids, and the sound names
// header), so a new call is checked without anyone updating a list. Names the code builds at run
// time ("match_" with a count, a booster's sound) and names of screens not written yet are kept
// here instead. Each problem is one line; an empty result means the pack is good.
class PackCheck {
public:
    static constexpr const char* LOCALES[] = {"en_US", "ru_RU", "fr_FR", "de_DE", "es_LA"};

    // What must be there besides what the code and the data name themselves.
    struct Requirements {
        std::set<std::string> textKeys;
        std::set<std::string> soundIds;
        std::set<std::string> textures;  // a picture's file stem or an atlas region's name
        std::set<std::string> atlases;   // an XML beside a PNG of the same name
        std::set<std::string> libraries; // a "_config" beside a PNG of the same name
        // Per library: "movie" or "movie/label"; the movie must be in it, with that label.
        std::map<std::string, std::set<std::string>> sequences;
        std::set<std::string> fonts;     // "fonts/<name>.png" and ".json"
        std::set<std::string> movies;    // paths; each must decode
        std::vector<std::string> layouts; // below the layout root; each must read as JSON
    };
    // The game's own list.
    static Requirements standard();

    // assets: the generated asset folder (the application folder, with "data/" copied in);
    // sources: the "src" folder of the code.
    PackCheck(std::filesystem::path assets, std::filesystem::path sources, Requirements required = standard());

    std::vector<std::string> run();

    // The text keys and sound ids the code passes as literals, found by scanning `sources`.
    static std::set<std::string> scanTextKeys(const std::filesystem::path& sources);
    static std::set<std::string> scanSoundIds(const std::filesystem::path& sources);

private:
    void checkConfigs();
    void checkStrings();
    void checkSounds();
    // Each event family's GUI atlas with its pictures, and its window or finale library with the
    // sequences the windows play, named after the family's shared ident in "data/events.json".
    void checkEvents();
    void checkFiles();
    void checkMovie();
    void checkLibrary(const std::string& name, const std::filesystem::path& config);
    void checkLevels();
    void checkLayouts();
    void problem(std::string text) { _problems.push_back(std::move(text)); }
    bool exists(const std::string& relative) const;
    // The JSON file at a path under the asset folder, or null with a problem noted.
    Value readJson(const std::string& relative);

    std::filesystem::path _assets;
    std::filesystem::path _sources;
    Requirements _required;
    Value _config;
    std::vector<std::string> _problems;
};

} // namespace wsp::check
