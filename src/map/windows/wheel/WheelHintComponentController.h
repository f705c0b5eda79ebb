#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/AssetLoadWait.h"
#include "core/components/BaseComponentController.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class RewardPrototypeCollection;
class WheelHintComponentViewer;
class WheelOfFortuneProto;
class WheelOfFortuneRewardProto;

// The wheel's odds window ("component_wheel_hint"): every sector with its picture and normal weight,
// loading the wheel's atlas first when the wheel has not. The sectors are the wheel's own objects,
// their rewards resolved again at each opening.
class WheelHintComponentController : public BaseComponentController {
public:
    static constexpr const char* COMPONENT_NAME = "component_wheel_hint";
    static constexpr const char* ATLAS = "wheel_of_fortune_atlas";

    struct Services {
        std::function<const WheelOfFortuneProto*()> proto;
        std::function<const RewardPrototypeCollection*()> rewards;
        std::string share;
    };

    WheelHintComponentController(WheelHintComponentViewer& viewer, IBaseController* parent, Services services);
    ~WheelHintComponentController() override;

    void pre_component_show(const Value& params) override;
    void post_component_show() override;
    void component_hide() override;

private:
    WheelHintComponentViewer& viewer() const;
    void prepareSectors();
    void stopLoading();

    Services _s;
    // Removed with this controller, and only while the loader lives.
    AssetLoadWait _loading;
    ListenerId _close = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace wsp
