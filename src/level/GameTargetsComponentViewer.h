#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/components/BaseComponentViewer.h"
#include "platform/anim/IAnimatable.h"
#include "platform/geom/Point.h"

namespace wsp {

class Button;
class CurrentGameData;
class GoalIconControl;
class QuavlePlayer;
class TextField;

// The goals and moves panel ("component_game_goals"): one goal tile per goal of the level, the
// moves left and the info button that opens the hints window.
//
// Under 6 moves the count turns yellow and pulses towards red for 96 frames after every change;
// a purchase of moves or magic time keeps it white. The pulse counts displayed frames, not
// seconds, so it looks the same at any frame rate the display keeps.
class GameTargetsComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::uint32_t TEXT_COLOR_MANY_MOVES = 0xFFFFFF;
    static constexpr std::uint32_t TEXT_COLOR_LOW_MOVES = 0xFFFF06;
    static constexpr std::uint32_t TEXT_COLOR_EFFECT_PEAK = 0xFF2910;
    static constexpr double TEXT_COLOR_EFFECT_SPEED = 0.1;
    static constexpr int LOW_MOVES = 6;
    static constexpr double TWEEN_OUT_Y = -300;
    static constexpr double TWEEN_OUT_TIME = 0.62;
    static constexpr double COUNTER_FALLBACK_SECONDS = 3;
    // The panel was built anew for the other orientation: its info button is a new one.
    static constexpr char LAYOUT_TURNED[] = "layoutTurned";

    explicit GameTargetsComponentViewer(const ComponentViewerArgs& args);
    ~GameTargetsComponentViewer() override;

    void show() override;
    void hide() override;
    void destroy() override;
    void stageResized() override;

    void setCurrentGameData(CurrentGameData* data);
    void update(bool force);
    void updateGoalsContainer();
    std::shared_ptr<GoalIconControl> getTargetByIdent(const std::string& ident) const;
    Point getMovesTextFieldPosition() const;
    void showIncreaseMovesAnimation(int movesCount = 5);
    void setFakeValue(int value, std::optional<std::uint32_t> color = std::nullopt);
    const std::shared_ptr<Button>& infoButton() const { return _infoButton; }
    void setVisibleInfoButton(bool value);
    void tweenOut();

    // The name under which the scene flies a goal's items to its tile: "Target", the last run of
    // digits of the ident, "_type" and the run of digits after "_target_" ("_target_13_2" gives
    // "Target2_type13"); empty for an ident of another form.
    static std::string viewerPointName(const std::string& ident);
    // The scene's point of the tile: its centre on the stage, less the game container's position.
    Point viewerPoint(const GoalIconControl& tile, Point gameContainer) const;

    // One displayed frame of the colour pulse.
    void pulseFrame();
    const std::shared_ptr<TextField>& movesText() const { return _moviesValue; }
    const std::shared_ptr<LayoutGroup>& goalsContainer() const { return _goalsContainer; }
    const std::map<std::string, std::shared_ptr<GoalIconControl>>& targets() const { return _targets; }

    std::string_view logName() const override { return "GameTargetsComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;
    void rebuild() override;

private:
    struct Ticker : IAnimatable {
        GameTargetsComponentViewer* owner = nullptr;
        void advanceTime(double) override {
            if (owner != nullptr) owner->pulseFrame();
        }
    };

    void disposeTiles();
    void stopListening();
    void relayout();
    void removeInfoButton();

    std::shared_ptr<LayoutGroup> _goalsContainer;
    std::shared_ptr<Button> _infoButton;
    std::shared_ptr<TextField> _moviesValue;

    CurrentGameData* _data = nullptr;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    ListenerId _moviesListener = 0;
    ListenerId _magicListener = 0;
    std::map<std::string, std::shared_ptr<GoalIconControl>> _targets;
    int _lastMovies = -1;
    std::uint32_t _defaultColor = TEXT_COLOR_MANY_MOVES;
    std::uint32_t _effectColor = TEXT_COLOR_EFFECT_PEAK;
    double _phase = 0;
    double _pulseLeft = -1;
    bool _infoButtonGone = false;
    std::shared_ptr<Ticker> _ticker;
    std::shared_ptr<QuavlePlayer> _counterAnimation;
};

} // namespace wsp
