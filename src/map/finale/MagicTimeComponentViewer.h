#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "core/utils/ChainElement.h"
#include "map/events/MagicTimeEventData.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace wsp {

class ICashCounterViewer;
class IEventsController;
class Image;
class LayoutGroup;
class QuavlePlayer;
class RulerEventMagicTimeAnimator;
class SafeEventMagicTimeAnimator;
class Sprite;
class TextField;

// The bonus-phase overlay's pictures: the guide sliding in at the bottom left with the cash
// counter in her bag, her phases as the count grows, and the finale: her end animation, the won
// star (a key on a level-cap level), the final text clip in the player's language with the total
// beside a diamond, the prompt, and on the tap the coins and the star flying to their counters
// before she leaves. It tells its controller "tween_complete" (the bag's stage point),
// "fake_add_star" and "magic_time_complete".
//
// The finale is a chain of steps: a live safe's animation comes first and the star and text wait
// for it; a live ruler fills beside them and the tap waits for it too. When the ruler reaches a
// stage, the tap sends its reward box flying and the overlay waits for the controller to hand out
// the rewards instead of closing. A missing movie is logged and its step goes on without it, so
// the finale always reaches the tap and the close.
class MagicTimeComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "MagicTimeComponentViewer";
    static constexpr char TWEEN_COMPLETE[] = "tween_complete";
    static constexpr char MAGIC_TIME_COMPLETE[] = "magic_time_complete";
    static constexpr char FAKE_ADD_STAR[] = "fake_add_star";
    static constexpr double FAIRY_IN_DURATION = 0.5;
    static constexpr double ANIMATION_HIDE_DURATION = 0.4;
    static constexpr double CASH_FLIGHT_DURATION = 0.7;

    // A player of a movie of the bonus-phase library ("MagicTime1") from the game's animation
    // pool; none when the movie is missing.
    using PlayerSource = std::function<std::shared_ptr<QuavlePlayer>(const std::string& movie)>;

    MagicTimeComponentViewer(const ComponentViewerArgs& args, PlayerSource players);
    ~MagicTimeComponentViewer() override;

    void init();
    void incrementCollectedValue(std::int32_t increment = 1);
    void setFairyPhaseIndex(int index, bool loop = true);
    // starTweenPosition: none off the main branch.
    void startFinalAnimationChain(std::optional<Point> starTweenPosition, ICashCounterViewer* cashViewer, bool isOnEventMap,
                                  const std::vector<MagicTimeEventData>& eventsData, std::int32_t currentLevel,
                                  IEventsController* eventsController);
    void hide() override;

    // Groups of three digits from the right, one blank between them ("1 000").
    static std::string formatCount(std::int64_t value);

    int fairyPhaseIndex() const { return _fairyPhaseIndex; }
    std::int32_t countedCash() const { return _countedCash; }
    const std::shared_ptr<QuavlePlayer>& fairy() const { return _fairy; }
    const std::shared_ptr<QuavlePlayer>& star() const { return _star; }
    const std::shared_ptr<QuavlePlayer>& finalText() const { return _finalText; }
    const std::shared_ptr<TextField>& counterText() const { return _counterText; }
    const std::shared_ptr<TextField>& prompt() const { return _prompt; }
    const std::shared_ptr<Image>& diamond() const { return _diamond; }
    const std::shared_ptr<RulerEventMagicTimeAnimator>& rulerMagicTimeAnimator() const { return _rulerAnimator; }
    SafeEventMagicTimeAnimator* safeMagicTimeAnimator() const { return _safeAnimator.get(); }
    bool waitingForTap() const { return _touchListener != 0; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::shared_ptr<QuavlePlayer> takePlayer(const std::string& name) const;
    void runNextStep();
    void showStar();
    void starIdle();
    void showFinalTextAndTotal();
    void readyToTap(const std::string& name);
    void listenToTouches();
    void stopListeningToTouches();
    void onTap();
    void cashFlightAndContinue();
    void starFinished();
    void cashFlight();
    void leave();
    void guideAndRulerLeave();
    void disposeAnimators();
    void fadeOut(const std::shared_ptr<DisplayObject>& object, double delay);

    PlayerSource _players;
    std::shared_ptr<Sprite> _animationContainer;
    std::shared_ptr<Sprite> _rightBottomContainer;
    std::shared_ptr<Sprite> _rulerContainer;

    std::shared_ptr<QuavlePlayer> _fairy;
    int _fairyPhaseIndex = 0;
    std::shared_ptr<QuavlePlayer> _finalText;
    std::shared_ptr<QuavlePlayer> _star;
    std::shared_ptr<Image> _diamond;
    SchedulerId _idleCall = 0;
    std::int32_t _countedCash = 0;
    std::shared_ptr<TextField> _counterText;
    std::shared_ptr<TextField> _prompt;
    ICashCounterViewer* _cashViewer = nullptr;
    std::vector<ChainElement> _chain;
    int _chainIndex = -1;
    bool _isOnEventMap = false;
    std::optional<MagicTimeEventData> _rulerEntry;
    std::optional<MagicTimeEventData> _safeEntry;
    std::optional<MagicTimeEventData> _levelCapEntry;
    std::function<void()> _tapAction;
    std::optional<Point> _starTweenPosition;
    std::vector<std::string> _waitList;
    ListenerId _touchListener = 0;
    std::unique_ptr<SafeEventMagicTimeAnimator> _safeAnimator;
    std::shared_ptr<RulerEventMagicTimeAnimator> _rulerAnimator;
};

} // namespace wsp
