#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "data/reward/RewardView.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace wsp {

class ICashCounterViewer;
class RewardPrototype;

// The take-reward window's display: a row of reward views over a looping background, the tap
// that takes them, and the flights of the pictures to the head-up display's counters.
//
// Decisions of its own:
// - A row of a type that does not fly lowers the flight count when its flight would start, and a
//   window in which nothing flies sends "complete" 0.8 s after the tap, so the modal window always
//   ends.
// - A resize hides the layout for one frame (its parts move) and shows it again on the next,
//   not only at opening.
// - Rows still due to be added when the window hides are dropped.
class TakeRewardComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* TAKE_REWARD = "take_reward";
    static constexpr const char* COMPLETE = "complete";
    static constexpr double SLOT_WIDTH = 140;

    TakeRewardComponentViewer(const ComponentViewerArgs& args, RewardView::Services services,
                              const ILocalization* localization = nullptr);

    void createRewardsContainer(const std::vector<std::shared_ptr<RewardPrototype>>& rewards);
    // Without a cash counter nothing flies: "complete" comes 0.8 s later.
    void showFlightAnimations(ICashCounterViewer* cashViewer, bool needFlyBoosterInCash = false,
                              bool needFlyLivesInCash = false);
    void tweenReward(const std::shared_ptr<RewardView>& row);
    void hide() override;

    const std::shared_ptr<Sprite>& rewardsContainer() const { return _rewardsContainer; }
    const std::vector<std::shared_ptr<RewardView>>& rows() const { return _rows; }
    const std::shared_ptr<LayoutGroup>& layoutGroup() const { return _layout; }
    int runningFlights() const { return _flights; }

    std::string_view logName() const override { return "TakeRewardComponentViewer"; }

protected:
    void resize() override;
    void bindParts(LayoutBindings& bindings) override;

private:
    void flightEnded();
    void completeLater();
    void stopTouches();
    Point targetFor(const std::string& type) const;

    RewardView::Services _services;
    const ILocalization* _localization;
    std::shared_ptr<Sprite> _rewardsContainer;
    // Made here for a layout without the part: kept on the stage's middle when the stage turns.
    bool _ownContainer = false;
    std::vector<std::shared_ptr<RewardView>> _rows;
    int _flights = 0;
    ICashCounterViewer* _cashViewer = nullptr;
    bool _needFlyBoosterInCash = false;
    bool _needFlyLivesInCash = false;
    Point _livesTarget;
    Point _playTarget;
    ListenerId _touchListener = 0;
    unsigned _generation = 0;
};

} // namespace wsp
