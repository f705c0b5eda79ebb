#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BaseController.h"

namespace wsp {

struct ApplicationServices;
class IStartBoostersController;
class ILevelPrototypeCollection;
class ISegmentationController;
class LevelPrototype;
class UserData;

// The single entry for playing a level: the next main level, a named level or a replay of the
// level on screen. It counts the pre-game windows down and then opens the game screen
// "component_game" behind the loading overlay (shown 1 s after the overlay is up, the overlay told
// to leave 2 s after). It owns the rule that names a level's file: the level ident, the levels
// segment's postfix and the attempt's entry of the prototype's list.
//
// Every part of that name comes from data and becomes part of a file path, so a part holding
// anything outside [A-Za-z0-9_-] refuses the name (and the start), logged. There is one level
// start per game controller, not one per process, so several games can run side by side in tests:
// whoever needs the naming rule asks the level start its game controller holds.
class StartLevelController : public BaseController {
public:
    static constexpr std::string_view LOG_NAME = "StartLevelController";
    static constexpr double SHOW_GAME_DELAY = 1.0;
    static constexpr double REMOVE_OVERLAY_DELAY = 2.0;

    struct Services {
        ApplicationServices* app = nullptr;
        UserData* user = nullptr;
        const ILevelPrototypeCollection* levels = nullptr;
        ISegmentationController* segmentation = nullptr;
        // The start-boosters logic, asked when the game opens; none: no start boosters.
        std::function<IStartBoostersController*()> startBoosters;
        // Puts a loading overlay on top of the stage and gives the call that tells it to leave;
        // none: the real overlay over the application's services.
        std::function<std::function<void()>()> putOverlay;
    };

    StartLevelController(IBaseController* parent, Services services);
    ~StartLevelController() override;

    // The resource ident from its parts, or none when a part is unsafe for a file name.
    static std::optional<std::string> resourceIdent(std::string_view levelIdent, std::string_view segmentPostfix,
                                                    const std::vector<std::string>& attempts, std::int32_t attemptCount);
    static bool isSafeNamePart(std::string_view part);

    // Level ident + getLevelPostfix; none when refused.
    std::optional<std::string> getLevelIdentForResources(const std::string& levelIdent, const LevelPrototype* prototype,
                                                         std::int32_t attemptCount) const;
    // Segment postfix + attempt postfix; none when refused.
    std::optional<std::string> getLevelPostfix(const std::string& levelIdent, const LevelPrototype* prototype,
                                               std::int32_t attemptCount) const;
    // The same for a level named only by its ident: its prototype from the game data.
    std::optional<std::string> getLevelIdentForResources(const std::string& levelIdent, std::int32_t attemptCount) const;

    void startNextMainLevel(bool forceNoWindows = false);
    void startLevelByIdent(const std::string& levelIdent, bool forceNoWindows = false);
    void restartLevel();

    std::int32_t preGameWindowsCount() const { return _preGameWindowsCount; }
    const std::string& startingLevelIdent() const { return _startingLevelIdent; }
    bool restartMode() const { return _restartMode; }
    // How many times this start has opened the game screen (the launcher times each opening).
    std::uint32_t openedGames() const { return _openedGames; }
    std::string_view logName() const { return LOG_NAME; }

protected:
    virtual void showPreGameWindows() {}
    void onPreGameWindowEnd();
    virtual void openGame();

    std::int32_t _preGameWindowsCount = 0;
    std::string _startingLevelIdent;
    bool _restartMode = false;
    Services _s;

private:
    void show(const std::string& component);

    std::uint32_t _openedGames = 0;
};

} // namespace wsp
