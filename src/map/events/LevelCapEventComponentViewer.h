#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Button;
class EventData;
class EventsGroupData;
class IEventsController;
class Image;
class LayoutGroup;
class LibraryAssetManager;
class QuavlePlayer;
class Sprite;
class TextField;

// The level-cap event's window ("component_event_levelcap_window"): in the normal state the keys
// collected, the three reward stages' key marks, the chest and play; in the cooldown state the
// chest, the cooldown left and the skip with its price. A stage won since the last showing plays
// the key once, and a reward stage reached opens the chest, with the window's input locked until
// it has opened.
//
// The record is always read from the group, so a run issued meanwhile is the one shown. A run
// past its last stage shows the completed state, play off; key marks beyond the reward stages are
// hidden. Missing movies leave their spot empty and the waits at 0, logged. Tells its controller
// "close", "playtrigger", "purchase", "event_key_take_anim_complete" and
// "event_chest_open_anim_complete".
class LevelCapEventComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "LevelCapEventComponentViewer";
    static constexpr char CLOSE[] = "close";
    static constexpr char PLAY[] = "playtrigger";
    static constexpr char PURCHASE[] = "purchase";
    static constexpr char KEY_TAKEN[] = "event_key_take_anim_complete";
    static constexpr char CHEST_OPENED[] = "event_chest_open_anim_complete";
    static constexpr double NORMAL_DELAY = 0.1;
    static constexpr double NORMAL_DELAY_AFTER_LOADER = 1.7;

    using BaseComponentViewer::BaseComponentViewer;
    ~LevelCapEventComponentViewer() override;

    void init(IEventsController* eventsController, std::shared_ptr<EventsGroupData> group, std::shared_ptr<LibraryAssetManager> library);
    void showCooldownState();
    void showNormalState();
    void showCooldownPurchased();
    double displayingTimer() const { return _displayingTimer; }
    void setDisplayingTimer(double seconds);
    void hide() override;

    // The stage indices of the record that carry rewards.
    std::vector<std::int32_t> rewardStages() const;
    std::shared_ptr<EventData> eventData() const;
    bool inputLocked() const { return _inputLocked; }
    bool inCooldownState() const;
    const std::shared_ptr<TextField>& totalKeysTf() const { return _totalKeysTf; }
    const std::shared_ptr<TextField>& cooldownTimer() const { return _cooldownTimer; }
    const std::shared_ptr<TextField>& priceTF() const { return _priceTF; }
    const std::shared_ptr<LayoutGroup>& key(int k) const { return _key[k - 1]; }
    const std::shared_ptr<TextField>& keysLeftTf(int k) const { return _keysLeftTf[k - 1]; }
    const std::shared_ptr<Button>& playBtn() const { return _playBtn; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& buyCooldownBtn() const { return _buyCooldownBtn; }
    const std::shared_ptr<QuavlePlayer>& chest() const { return _chest; }
    const std::shared_ptr<QuavlePlayer>& keyPlayer() const { return _keyPlayer; }
    std::int32_t rewardStagesReached() const { return _reached; }
    std::int32_t rewardStagesShown() const { return _shown; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void updateKeyMarks();
    void openChest();
    void loopChest(const std::string& label);
    void disposePlayers();
    void stopListening();
    void listen(const std::shared_ptr<Button>& button, const char* event, ListenerId& id);

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Sprite> _normalContainer;
    std::shared_ptr<Button> _playBtn;
    std::shared_ptr<LayoutGroup> _key[3];
    std::shared_ptr<TextField> _keysLeftTf[3];
    std::shared_ptr<TextField> _totalKeysTf;
    std::shared_ptr<Image> _totalKeysIcon;
    std::shared_ptr<Image> _addedKeyIcon;
    std::shared_ptr<LayoutGroup> _chestPlaceholder;
    std::shared_ptr<Sprite> _cooldownContainer;
    std::shared_ptr<LayoutGroup> _chestPlaceholderCooldown;
    std::shared_ptr<TextField> _cooldownTimer;
    std::shared_ptr<Button> _buyCooldownBtn;
    std::shared_ptr<TextField> _priceTF;

    IEventsController* _eventsController = nullptr;
    std::shared_ptr<EventsGroupData> _group;
    std::shared_ptr<QuavlePlayer> _chest;
    std::shared_ptr<QuavlePlayer> _keyPlayer;
    std::vector<std::int32_t> _rewardStageNumbers;
    std::int32_t _reached = 0;
    std::int32_t _shown = 0;
    double _displayingTimer = 0;
    bool _inputLocked = false;
    ListenerId _closeListener = 0;
    ListenerId _playListener = 0;
    ListenerId _buyListener = 0;
};

} // namespace wsp
