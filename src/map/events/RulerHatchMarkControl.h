#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/geom/Point.h"

namespace wsp {

class Image;
class TextField;

// One stage mark of the ruler ("control_event_ruler_mark"): the reward picture of its stage
// number (first, second or third stage, all at one spot) or, once reached, the reached picture,
// and the stage's level count. The trembling reward scales about its own centre, so the pictures'
// pivots are moved to their middles when the parts are bound (their spot stays where it was).
class RulerHatchMarkControl : public BaseControl {
public:
    static constexpr const char* CONTROL_NAME = "control_event_ruler_mark";
    static constexpr double TREMBLE_SCALE = 1.2;
    static constexpr double TREMBLE_TIME = 0.5;

    explicit RulerHatchMarkControl(const ControlArgs& args) : BaseControl(args) {}
    ~RulerHatchMarkControl() override;

    void bindParts(LayoutBindings& bindings) override;
    void partsBound() override;

    // rewardNumber: the stage number from 1; stageNumber: the stage index from 0.
    void init(bool completed, int rewardNumber, const std::string& levelIdent, std::int32_t stageNumber);
    void showTremble();
    // The origin of the first reward picture on the stage, and within the mark.
    Point getRewardGlobalPos() const;
    Point getRewardLocalPos() const;
    void setCompleted();
    void dispose() override;

    std::int32_t eventStageNumber() const { return _eventStageNumber; }
    const std::shared_ptr<Image>& reward(int number) const { return _reward[number - 1]; }
    const std::shared_ptr<Image>& currentReward() const { return _currentReward; }
    const std::shared_ptr<Image>& completedImg() const { return _completedImg; }
    const std::shared_ptr<TextField>& levelTf() const { return _levelTf; }

private:
    void stopTremble();

    std::shared_ptr<Image> _reward[3];
    std::shared_ptr<Image> _completedImg;
    std::shared_ptr<TextField> _levelTf;
    std::shared_ptr<Image> _currentReward;
    std::int32_t _eventStageNumber = 0;
};

} // namespace wsp
