#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class CurrentGameData;
class GoalIconControlSplash;
class Quad;

// The level-start splash ("component_splash_start"): over its own dim, one card per goal grows in,
// states the goal, then flies its picture onto the goal's HUD tile; the splash then drops off the
// bottom of the screen and reports "complete". The whole timeline runs from "showComplete".
// Cards that do not fit the stage in one row wrap into rows and shrink together, the title over
// them, so every goal stays whole and readable on a narrow screen.
class SplashStartComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* COMPLETE = "complete";
    static constexpr double START_GOALS_APPEAR_DELAY = 0.06;
    static constexpr double GOAL_ICON_APPEAR_DURATION = 0.43;
    static constexpr double GOAL_TEXT_APPEAR_DELAY = 0.2;
    static constexpr double GOAL_TEXT_APPEAR_DURATION = 0.4;
    static constexpr double SINGLE_GOAL_APPEAR_DURATION = 0.6;
    static constexpr double GOALS_APPEAR_TIME_GAP = 0.3;
    static constexpr double GOAL_FLY_DELAY = 0.2;
    static constexpr double GOAL_FLY_DURATION = 1;
    static constexpr double DIM_ALPHA = 0.5;
    static constexpr double DIM_IN = 0.3;
    static constexpr double DIM_OUT = 0.5;
    static constexpr double DROP_TIME = 1;
    static constexpr double OUT_BACK = 1.13158;
    // The cards' size and spacing as drawn, the room kept free at the stage's edges and the
    // title's height with its gap above the cards.
    static constexpr double CARD_WIDTH = 220;
    static constexpr double CARD_HEIGHT = 250;
    static constexpr double CARD_GAP = 24;
    static constexpr double EDGE = 12;
    static constexpr double TITLE_ROOM = 76;

    explicit SplashStartComponentViewer(const ComponentViewerArgs& args);

    void show() override;
    void hide() override;
    void destroy() override;
    void setModel(IBaseData* model) override;
    void setGameData(CurrentGameData* data) { _data = data; }

    double getGoalAppearDelay(int goalIndex) const;
    double getGoalTotalAnimationTime(int goalIndex) const;
    void setTweenTarget(const std::string& ident, Point globalPos, double scale);

    std::shared_ptr<GoalIconControlSplash> card(const std::string& ident) const;
    const std::shared_ptr<Quad>& dim() const { return _dim; }
    const std::shared_ptr<LayoutGroup>& rootContainer() const { return _rootContainer; }

    std::string_view logName() const override { return "SplashStartComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void resize() override;

private:
    void onShowComplete();
    int goalCount() const;
    void fitCards();

    std::shared_ptr<LayoutGroup> _rootContainer;
    std::shared_ptr<LayoutGroup> _goalsContainer;
    CurrentGameData* _data = nullptr;
    std::map<std::string, std::shared_ptr<GoalIconControlSplash>> _cards;
    std::shared_ptr<Quad> _dim;
    ListenerId _showListener = 0;
    bool _built = false;
};

} // namespace wsp
