#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/components/BaseComponentController.h"
#include "platform/core/Value.h"

namespace wsp {

class BoosterPrototype;
class CheatComponentViewer;
class ConfigChecker;
class ILevelPrototypeCollection;
class IGameScene;
class KeyValueStore;
class MapModuleUserData;
class QuestsData;

// The developer panel of debug builds ("component_cheat_panel"): twenty actions that change the
// profile and the running game directly, for testers, and an info line of the split group, both
// clocks and the chosen segments, refreshed each second. Every effect outside the profile comes
// through Services, so the panel runs over stand-ins in tests. After "dropState" and
// "setUserData" nothing may be written any more (the old profile would come back), so both block
// the saves until the application starts again.
class CheatComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_cheat_panel";
    static constexpr const char* PLAY_BUTTON = "component_main_play";
    static constexpr const char* ORGANIZER = "component_organizer";
    static constexpr const char* GAME = "component_game";
    static constexpr const char* GAME_BOOSTERS = "component_game_boosters";
    static constexpr const char* BUSY = "component_bank_preloader";
    static constexpr const char* TEST_ERROR = "this is test error";
    static constexpr double HOUR_MS = 3600.0 * 1000;

    struct Services {
        MapModuleUserData* user = nullptr;
        std::function<void()> saveUser;
        std::function<const ILevelPrototypeCollection*()> levels;
        std::function<const QuestsData*()> quests;
        // The map the scenarios give for the quests as they stand.
        std::function<std::optional<std::string>()> currentMapIdent;
        // Reloads the map screen from scratch when it is open.
        std::function<void()> reloadMap;
        // The running level's scene, none outside a level.
        std::function<std::shared_ptr<IGameScene>()> scene;
        std::function<void(bool)> tutorialActivity;
        std::function<std::vector<std::shared_ptr<BoosterPrototype>>()> boosters;
        std::function<void(double ms)> addUnlimLifeTimer;
        std::function<void(std::int32_t seconds)> scheduleTestNotification;
        // Where an error that nothing catches goes (the uncaught-error hook).
        std::function<void(std::exception_ptr)> reportError;
        // "WPDConfig" and the storage folder, for the time offset and "dropState".
        KeyValueStore* config = nullptr;
        std::filesystem::path storage;
        std::function<void(double ms)> setServerTimeOffset;
        std::function<void()> closeLog;
        // From now on the profile, the stores and the analytics queue write nothing.
        std::function<void()> blockSaves;
        // Saves this profile as the player's, lets no save of the old one follow, and calls back
        // once the state files are written.
        std::function<void(std::shared_ptr<MapModuleUserData> profile, std::function<void(bool written)> done)> saveProfile;
        std::function<void()> quit;
        std::function<std::unique_ptr<ConfigChecker>()> makeChecker;
        // The info lines' sources.
        std::function<std::string()> splitIdent;
        std::function<double()> serverTime;
        std::function<double()> realServerTime;
        std::function<Value()> bankSegment;
        std::function<Value()> eventSegment;
        std::function<std::string()> sale;
    };

    // The action ids in the order of the buttons.
    static const std::vector<std::string>& actions();
    // The whole number a text reads as: its fraction dropped, 0 for what is no number.
    static std::int32_t readInt(const std::string& text);
    // The real number a text reads as; the empty text reads 0, what is no number none.
    static std::optional<double> readReal(const std::string& text);

    CheatComponentController(CheatComponentViewer& viewer, IBaseController* parent, Services services);
    ~CheatComponentController() override;

    void pre_component_show(const Value& params) override;

    // Runs one action as the viewer reports it.
    void perform(const std::string& action, const std::string& text);
    std::string infoText() const;
    ConfigChecker* checker() const { return _checker.get(); }

private:
    CheatComponentViewer& viewer() const;
    void refreshInfo();
    void setLevel(std::int32_t number);
    void setChapter(std::int32_t number);
    void setCurrentQuest(std::int32_t number);
    void setReason(const std::string& text);
    void decreaseLives(std::int32_t number);
    void setTimeOffset(const std::string& text);
    void dropState();
    void setUserData(const std::string& text);
    void checkConfigs(const std::string& text);
    // Empties the quest records and completes every quest of the chapters before `chapter`
    // (counted from 0); the stars those quests cost, plus one.
    std::int32_t completeChaptersBefore(const QuestsData& quests, std::size_t chapter);
    void rebuildOrganizer();
    void refresh(const char* component);
    void save();

    Services _s;
    std::unique_ptr<ConfigChecker> _checker;
    std::vector<ListenerId> _listeners;
    bool _saving = true;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
