#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentController.h"
#include "map/finale/ISplashEndComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class SplashEndComponentViewer;
struct ParticleConfig;

// The goals-complete splash "component_splash_end": shows the goals text, burns it 2.5 s later,
// then pours the level's base cash (the show parameter) into the bonus-phase overlay's counter,
// one unit every 0.025 s, and hides itself 0.7 s after the last unit (0.7 s after the burn when
// there is no overlay to count into).
//
// A parameter that is not a number counts as 0. Its calls are registered, so when the level
// closes first and hides it, no late step runs and it is never hidden a second time.
class SplashEndComponentController : public BaseComponentController, public ISplashEndComponentController {
public:
    static constexpr std::string_view LOG_NAME = "SplashEndComponentController";
    static constexpr double DELAY_FOR_MAGIC_TEXT_FLY = 2.5;
    static constexpr double CASH_UNIT_INTERVAL = 0.025;
    static constexpr double CLOSE_DELAY = 0.7;
    static constexpr char TRANSITION[] = "endSplashOut";
    static constexpr double TRANSITION_OVERSHOOT = 1.13158;

    SplashEndComponentController(BaseComponentViewer& viewer, IBaseController* parent);
    ~SplashEndComponentController() override;

    void post_component_show() override;
    void component_hide() override;
    void setBagPoint(Point value) override;

    // The flame's emitter over the "particles" atlas; none while that atlas is missing.
    const std::shared_ptr<const ParticleConfig>& particleOptions() const { return _particleOptions; }
    static double endSplashOut(double ratio);
    std::string_view logName() const { return LOG_NAME; }

private:
    SplashEndComponentViewer* view() const;
    void onAddFakeCash();
    void close();
    void stopListening();

    std::shared_ptr<const ParticleConfig> _particleOptions;
    std::int32_t _cashRewardAmount = 0;
    ListenerId _cashListener = 0;
    bool _open = false;
};

} // namespace wsp
