/*
 * Turns quest progress into atlas choices for the items of a map part and keeps one loaded library
 * per chosen atlas. calculateActualAtlases rebuilds the two choice lists, and tryReloadAssets then
 * compares them with _libraryAssets, so the order matters. Once the caller has run the loader's
 * queue, onAssetsLoaded builds the missing libraries, and attachLibraries hands them out through
 * getLibraryForItem.
 */
#include "map/travel/MapOptimizationsController.h"

#include <algorithm>
#include <exception>

#include "core/Logger.h"
#include "core/animation/LibraryAssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "map/MapItemPrototype.h"
#include "map/MapModuleUserData.h"
#include "map/MapPartPrototype.h"

namespace wsp {

namespace {

// Spells out the ranges, so the result does not depend on the locale. "mill_2-a" passes; "a/b",
// "a.b", an empty name and bytes above 127 do not.
bool isSafeName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

} // namespace

MapOptimizationsController::MapOptimizationsController(IBaseController* parent, IAssetLoader& loader,
                                                       const MapModuleUserData& god, std::string share)
    : BaseController(parent), _loader(loader), _god(god), _share(std::move(share)) {}

void MapOptimizationsController::calculateActualAtlases(const MapPartPrototype& map) {
    _libraryNamesByObjectNames.clear();
    _actualLibraries.clear();
    const UserQuestsCollectionData& quests = _god.getQuestsCollection();
    const auto completed = [&quests](const std::string& quest) { return quests.checkIsCompleted(quest); };
    for (const auto& item : map.m_mapItems()) {
        if (!item) continue;
        const std::optional<std::string> atlas = item->currentAtlas(completed);
        if (!atlas) continue;
        if (!isSafeName(*atlas)) {
            log(LOG_NAME, "atlas name refused:", *atlas, "for item", item->getIdent());
            continue;
        }
        // Each item keeps its own pair while the atlas is listed once: two items on "mill" give
        // two pairs and one library. The list search keeps the order of first use.
        _libraryNamesByObjectNames.emplace_back(item->getIdent(), *atlas);
        if (std::find(_actualLibraries.begin(), _actualLibraries.end(), *atlas) == _actualLibraries.end()) {
            _actualLibraries.push_back(*atlas);
        }
    }
}

bool MapOptimizationsController::tryReloadAssets(bool trackProgress) {
    changedMapItemsList.clear();
    std::string obsolete;
    // erase returns the following entry, so the iterator is advanced by hand only for a library
    // that stays.
    for (auto it = _libraryAssets.begin(); it != _libraryAssets.end();) {
        if (std::find(_actualLibraries.begin(), _actualLibraries.end(), it->first) != _actualLibraries.end()) {
            ++it;
            continue;
        }
        if (!obsolete.empty()) obsolete += ",";
        obsolete += it->first;
        it->second->dispose();
        it = _libraryAssets.erase(it);
    }
    if (!obsolete.empty()) log(LOG_NAME, "obsolete atlases: " + obsolete);
    bool missing = false;
    for (const std::string& atlas : _actualLibraries) {
        if (_libraryAssets.contains(atlas)) continue;
        missing = true;
        for (const auto& [item, chosen] : _libraryNamesByObjectNames) {
            if (chosen == atlas) changedMapItemsList.push_back(item);
        }
        // The loader reads a description by its extension, so the config goes as ".json".
        const std::string base = _share + "map/animations/" + atlas;
        _loader.addToQueue(trackProgress, {base + ".atf", base + "_config.json"});
    }
    return missing;
}

// An atlas whose library cannot be built is logged and left out of the map. Its items then get
// null from getLibraryForItem, and the next tryReloadAssets counts it as missing and queues it
// again.
void MapOptimizationsController::onAssetsLoaded() {
    for (const std::string& atlas : _actualLibraries) {
        if (_libraryAssets.contains(atlas)) continue;
        try {
            _libraryAssets.emplace(atlas, std::make_shared<LibraryAssetManager>(_loader, atlas));
        } catch (const std::exception& error) {
            log(LOG_NAME, "atlas not loaded:", atlas, error.what());
        }
    }
}

void MapOptimizationsController::clearResources() {
    for (auto& [name, library] : _libraryAssets) library->dispose();
    _libraryAssets = {};
    _libraryNamesByObjectNames = {};
    _actualLibraries.clear();
}

// Two lookups, ident to atlas name and name to library; a miss in either gives null. Null
// therefore also covers an atlas that is chosen but not loaded yet.
std::shared_ptr<LibraryAssetManager> MapOptimizationsController::getLibraryForItem(const std::string& ident) const {
    const auto chosen = std::find_if(_libraryNamesByObjectNames.begin(), _libraryNamesByObjectNames.end(),
                                     [&ident](const auto& entry) { return entry.first == ident; });
    if (chosen == _libraryNamesByObjectNames.end()) return nullptr;
    const auto library = _libraryAssets.find(chosen->second);
    return library != _libraryAssets.end() ? library->second : nullptr;
}

void MapOptimizationsController::attachLibraries(const MapPartPrototype& map) {
    for (const auto& item : map.m_mapItems()) {
        if (item) item->libraryAsset(modelKey(), getLibraryForItem(item->getIdent()));
    }
}

} // namespace wsp
