/*
 * Turns clip and character names into bundle names and looks the libraries up under them. A lookup
 * returns null when nothing is kept; otherwise it lends a raw pointer the dictionary still owns,
 * to be used only while that entry stays. The disposals share one helper and expect a finished
 * bundle name, not a clip.
 */
#include "map/quests/ScenarioResourcesStorage.h"

#include "core/animation/LibraryAssetManager.h"

namespace wsp {

ScenarioResourcesStorage::ScenarioResourcesStorage(std::string introCharacters)
    : _introCharacters(std::move(introCharacters)) {}

std::string ScenarioResourcesStorage::convertMapCharClipToBundleName(const std::string& clip) const {
    const std::string prefix = clip.substr(0, clip.find('_'));
    // An empty prefix is found in any string, so without the first test "_idle" would count as an
    // intro character. "anna_idle" gives "mapchar_anna" unless "anna" occurs in the list.
    if (!prefix.empty() && _introCharacters.find(prefix) != std::string::npos) return INTRO_BUNDLE;
    return MAP_CHAR_PREFIX + prefix;
}

std::string ScenarioResourcesStorage::convertDialogCharNameToBundleName(const std::string& name) {
    return DIALOG_CHAR_PREFIX + name;
}

Library* ScenarioResourcesStorage::getMapCharLibraryAsset(const std::string& clip) {
    const auto found = mapCharactersLibraryAssets.find(convertMapCharClipToBundleName(clip));
    return found != mapCharactersLibraryAssets.end() ? found->second.get() : nullptr;
}

LibraryAssetManager* ScenarioResourcesStorage::getDialogCharLibraryAsset(const std::string& name) {
    const auto found = dialogueCharactersLibraryAssets.find(convertDialogCharNameToBundleName(name));
    return found != dialogueCharactersLibraryAssets.end() ? found->second.get() : nullptr;
}

bool ScenarioResourcesStorage::dispose(Libraries& libraries, const std::string& bundle) {
    const auto found = libraries.find(bundle);
    if (found == libraries.end()) return false;
    // Erasing drops only this map's reference, so the files are released explicitly first. A null
    // entry is still erased and reported as true.
    if (found->second) found->second->dispose();
    libraries.erase(found);
    return true;
}

bool ScenarioResourcesStorage::disposeMapAnimationLib(const std::string& bundle) {
    return dispose(mapCharactersLibraryAssets, bundle);
}

bool ScenarioResourcesStorage::disposeDialogAnimationLib(const std::string& bundle) {
    return dispose(dialogueCharactersLibraryAssets, bundle);
}

bool ScenarioResourcesStorage::disposeMovieAnimationLib(const std::string& bundle) {
    return dispose(movieCharactersLibraryAssets, bundle);
}

} // namespace wsp
