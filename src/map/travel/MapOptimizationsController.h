#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/BaseController.h"

namespace wsp {

class IAssetLoader;
class LibraryAssetManager;
class MapModuleUserData;
class MapPartPrototype;

// Chooses, for the shown map part and the player's completed quests, the atlas each item's
// animation comes from (the last of its stages that applies), keeps only the atlases needed,
// disposes the others, queues the missing ones and lists the items that must remake their
// animations. A disposed library's texture lives on by reference in the players made from it, so a
// view keeps drawing its old frames until it is remade. Atlas names become file paths: a name
// outside [A-Za-z0-9_-] is never queued and its items get no library.
class MapOptimizationsController : public BaseController {
public:
    static constexpr const char* LOG_NAME = "MapOptimizationsController";

    // share: the share root of the environment's asset addresses.
    MapOptimizationsController(IBaseController* parent, IAssetLoader& loader, const MapModuleUserData& god,
                               std::string share);

    void calculateActualAtlases(const MapPartPrototype& map);
    // True when an atlas was missing; starting the queue is the caller's.
    bool tryReloadAssets(bool trackProgress);
    void onAssetsLoaded();
    void clearResources();
    std::shared_ptr<LibraryAssetManager> getLibraryForItem(const std::string& ident) const;
    // Gives every item of the map part the library of its atlas (none when it has none).
    void attachLibraries(const MapPartPrototype& map);

    std::vector<std::string> changedMapItemsList;

    const std::vector<std::string>& actualLibraries() const { return _actualLibraries; }

private:
    IAssetLoader& _loader;
    const MapModuleUserData& _god;
    std::string _share;
    // Item ident to atlas, in the map part's item order.
    std::vector<std::pair<std::string, std::string>> _libraryNamesByObjectNames;
    std::map<std::string, std::shared_ptr<LibraryAssetManager>> _libraryAssets;
    std::vector<std::string> _actualLibraries;
};

} // namespace wsp
