#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/BaseController.h"
#include "map/ICustomBackgroundsController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class IAssetLoader;
class MapModuleUserData;

// Keeps the game screen's background "bg_1" on the picture of the latest completed quest that
// has one (pairs of quest and background idents in "backgroundsConfig"; "bg_01" when none
// applies), switching early to the picture of a quest the player taps in the organizer until the
// next map load.
//
// A new picture is loaded under a name of its own and only swapped into "bg_1" once it has
// loaded, so a picture that fails leaves the old background in place; its ident is then
// forgotten and the next load tries it again. Idents outside [A-Za-z0-9_-] are never queued.
class CustomBackgroundsController : public BaseController, public ICustomBackgroundsController {
public:
    static constexpr std::string_view LOG_NAME = "CustomBackgroundsController";
    static constexpr char TEXTURE[] = "bg_1";
    static constexpr char LOADING_TEXTURE[] = "bg_1_loading";
    static constexpr char DEFAULT_BACKGROUND[] = "bg_01";

    struct Services {
        const MapModuleUserData* user = nullptr;
        // Pairs: quest ident, background ident.
        const std::vector<std::string>* backgroundsConfig = nullptr;
        IAssetLoader* loader = nullptr;
        // The shared asset folder ("share/").
        std::string share;
    };

    CustomBackgroundsController(IBaseController* parent, Services services);
    ~CustomBackgroundsController() override;

    void handleMapLoadingStart() override;
    void handleQuestTriggered(const std::string& ident) override;

    std::string calculateActualGameBgIdent() const;
    // The ident now in "bg_1", and the one being loaded ("" when none).
    const std::string& lastBackground() const { return _lastBackground; }
    const std::string& loadingBackground() const { return _loading; }
    std::string_view logName() const { return LOG_NAME; }

private:
    void replace(const std::string& background, bool trackProgress, bool startQueue);
    void onLoaded();
    void onFailed();
    void stopListening();

    Services _s;
    std::string _lastBackground;
    std::string _loading;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loadWait;
};

} // namespace wsp
