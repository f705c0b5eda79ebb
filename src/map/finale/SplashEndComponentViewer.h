#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class ClipMask;
class Image;
class ParticlePool;
class ParticleSystem;
class TextField;
struct ParticleConfig;

// The goals-complete splash's pictures: the goals text across the stage (on the stage itself,
// above every component), its burn from left to right behind a particle flame, and fifteen
// diamonds flying out of the burning edge into the guide's bag. It tells its controller
// "add_fake_cash" when the burn is over.
//
// Everything it puts on the stage is taken off again by its hide, and its calls are its own, so
// an early hide (the level closed) leaves no text, flame or diamond behind and no late step runs.
class SplashEndComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "SplashEndComponentViewer";
    static constexpr char ADD_FAKE_CASH[] = "add_fake_cash";
    static constexpr double MAGIC_TEXT_DESTROY_DURATION = 0.7;
    static constexpr double CASH_FLIGHT_DURATION = 0.7;
    static constexpr double DELAY_FOR_REMOVE_PARTICLE = 0.5;
    static constexpr int CASH_IMAGE_COUNT = 15;

    // random: uniform in [0, 1), for the diamonds' curves.
    SplashEndComponentViewer(const ComponentViewerArgs& args, std::function<double()> random);

    void showGoalsCompletedText(std::int32_t cashReward);
    void showDestroyTextAnimation(std::shared_ptr<const ParticleConfig> options);
    void setCashTweenPosition(Point point) { _cashTweenPosition = point; }
    Point cashTweenPosition() const { return _cashTweenPosition; }

    void hide() override;
    std::string_view logName() const override { return LOG_NAME; }

    const std::shared_ptr<TextField>& goalsText() const { return _goalsText; }
    const std::shared_ptr<ParticleSystem>& flame() const { return _flame; }
    const std::vector<std::shared_ptr<Image>>& diamonds() const { return _diamonds; }

private:
    Point maskEdge() const;
    void flyDiamond(Point from);
    void removeFlame();

    std::function<double()> _random;
    std::shared_ptr<TextField> _goalsText;
    std::shared_ptr<ClipMask> _textMask;
    std::shared_ptr<ParticlePool> _particles;
    std::shared_ptr<ParticleSystem> _flame;
    std::vector<std::shared_ptr<Image>> _diamonds;
    std::int32_t _cashReward = 0;
    Point _cashTweenPosition;
};

} // namespace wsp
