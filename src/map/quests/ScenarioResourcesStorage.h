#pragma once

#include <map>
#include <memory>
#include <string>

#include "map/IScenarioResourcesStorage.h"

namespace wsp {

class LibraryAssetManager;

// The animation libraries the scenarios need, by bundle name: one per map character (or the
// shared intro bundle for the characters listed in the maps file), one per dialog character and
// one per movie. The map view takes its characters' clips here and the dialog window its
// characters'. The scenarios controller fills the three dictionaries after each map load.
class ScenarioResourcesStorage : public IScenarioResourcesStorage {
public:
    static constexpr char INTRO_BUNDLE[] = "mapchars_intro";
    static constexpr char MAP_CHAR_PREFIX[] = "mapchar_";
    static constexpr char DIALOG_CHAR_PREFIX[] = "dialogchar_";

    using Libraries = std::map<std::string, std::shared_ptr<LibraryAssetManager>>;

    // introCharacters: the character names of the intro bundle, separated by commas.
    explicit ScenarioResourcesStorage(std::string introCharacters);

    // The clip's prefix is the text before its first "_" (the whole clip without one). The intro
    // test is a plain substring search in the whole list, as the maps file has always been read.
    std::string convertMapCharClipToBundleName(const std::string& clip) const;
    static std::string convertDialogCharNameToBundleName(const std::string& name);

    Library* getMapCharLibraryAsset(const std::string& clip) override;
    LibraryAssetManager* getDialogCharLibraryAsset(const std::string& name);

    // Each disposes the library kept under the bundle (its files leave the loader) and forgets the
    // name; false when none was kept.
    bool disposeMapAnimationLib(const std::string& bundle);
    bool disposeDialogAnimationLib(const std::string& bundle);
    bool disposeMovieAnimationLib(const std::string& bundle);

    Libraries mapCharactersLibraryAssets;
    Libraries dialogueCharactersLibraryAssets;
    Libraries movieCharactersLibraryAssets;

private:
    static bool dispose(Libraries& libraries, const std::string& bundle);

    std::string _introCharacters;
};

} // namespace wsp
