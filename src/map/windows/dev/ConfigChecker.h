#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/BaseController.h"
#include "platform/core/Value.h"

namespace wsp {

class KeyValueStore;
class MapGameData;
class SerializableData;

// Keeps a copy of the whole game configuration in the store "ConfigChecker_SO" and later lists
// what the configuration now loaded has dropped of it: events and event groups, by ident; and
// any store product id the configuration sells two products under (a receipt could not tell
// them apart). For
// testers moving between two versions of the game; the report goes to the debug text overlay.
// The store is opened at the first use and kept; it writes itself in its ordinary way.
class ConfigChecker : public BaseController {
public:
    static constexpr const char* STORE_NAME = "ConfigChecker_SO";

    struct Services {
        // Where the store's file lives: the application's storage folder.
        std::filesystem::path storage;
        std::function<const MapGameData*()> game;
        // A new, empty game data model from the model registry.
        std::function<std::shared_ptr<SerializableData>()> makeGameData;
        // The profile's version; none: no profile.
        std::function<Value()> profileVersion;
        std::function<std::string()> platformVersion;
        std::function<void(const std::string&)> show;
        // The sections "bankData" and "balance" of the configuration loaded, as one object.
        std::function<Value()> sellables;
    };

    ConfigChecker(IBaseController* parent, Services services);
    ~ConfigChecker() override;

    void saveConfigs();
    void compareConfigs();

    KeyValueStore& store();
    // Its store writes nothing more (the storage folder is being deleted).
    void seal();

private:
    std::size_t checkEvents(const MapGameData& old, const MapGameData& current);
    std::size_t checkStoreIds();
    void show(const std::string& text);

    Services _s;
    std::unique_ptr<KeyValueStore> _store;
};

} // namespace wsp
