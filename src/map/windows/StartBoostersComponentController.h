#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "map/windows/StartBoostersComponentViewer.h"

namespace wsp {

class EnvironmentURLs;
class IEventsController;
class ILevelPrototypeCollection;
class IStartBoostersController;
class MapModuleUserData;
class StartLevelController;

// The pre-level window's logic. Each opening reads {playCallback, levelIdent, restartMode}, clears
// the chosen marks and waits for the level file (asked of the loader when it is not in yet), then
// unlocks the start boosters whose level is done and fills the viewer. Until then the buttons are
// not listened to.
//
// A level file that cannot be had (a load error, a completion without it, an unsafe ident, a
// level without a prototype, a parameter without a level) closes the window as its close button
// does, logged, so the map never stays under a transparent window. A hide stops the waiting: a
// late completion finds nothing to fill.
class StartBoostersComponentController : public BaseComponentController {
public:
    static constexpr std::string_view LOG_NAME = "StartBoostersComponentController";
    static constexpr const char* COMPONENT_NAME = "component_start_boosters";
    static constexpr const char* BUY_WINDOW = "component_buy_start_boosters";
    static constexpr const char* CHARACTER_ABOVE_WINDOW = "component_character_above_window";
    static constexpr const char* GAME = "component_game";

    // Asked at each use: the profile's owner and the level start come after the records.
    struct Services {
        std::function<MapModuleUserData*()> user;
        std::function<IStartBoostersController*()> boosters;
        std::function<StartLevelController*()> start;
        std::function<const ILevelPrototypeCollection*()> levels;
        std::function<IEventsController*()> events;
        const EnvironmentURLs* urls = nullptr;
    };

    StartBoostersComponentController(StartBoostersComponentViewer& viewer, IBaseController* parent, Services services);
    ~StartBoostersComponentController() override;

    void post_component_show() override;
    void component_hide() override;

    bool filled() const { return _filled; }
    const std::string& levelIdent() const { return _levelIdent; }
    std::string_view logName() const { return LOG_NAME; }

private:
    StartBoostersComponentViewer& viewer() const { return static_cast<StartBoostersComponentViewer&>(_component); }
    void tryFill();
    void fill(const Value& level);
    void fail(const std::string& why);
    void activate(const std::string& type);
    void openPurchase(const std::string& type);
    void purchaseEnded();
    void play();
    void close();
    void listenToLoader();
    void stopLoader();
    void stopListening();

    Services _s;
    std::string _levelIdent;
    std::string _resourceIdent;
    bool _restartMode = false;
    bool _filled = false;
    bool _waiting = false;
    ListenerId _activateListener = 0;
    ListenerId _playListener = 0;
    ListenerId _closeListener = 0;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loadWait;
    ListenerId _hideListener = 0;
};

} // namespace wsp
