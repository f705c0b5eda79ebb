#pragma once

#include <memory>
#include <string>

#include "core/components/BaseControl.h"
#include "platform/anim/SchedulerId.h"

namespace wsp {

class TextField;

// The portrait screen's booster hint card ("control_game_booster_tutorial"): the armed booster's
// name and what it does. Its header opens out and drops in each time the card reaches the stage;
// leaving the stage removes its tweens, so a card taken away mid-entrance never finishes it.
class BoosterTutorialControl : public BaseControl {
public:
    explicit BoosterTutorialControl(const ControlArgs& args);
    ~BoosterTutorialControl() override;

    void bindParts(LayoutBindings& bindings) override;
    void partsBound() override;
    void setText(const std::string& header, const std::string& info);

    const std::shared_ptr<TextField>& header() const { return _headerTf; }
    const std::shared_ptr<TextField>& info() const { return _infoTf; }

private:
    void entrance();
    void removeTweens();

    std::shared_ptr<TextField> _headerTf;
    std::shared_ptr<TextField> _infoTf;
    SchedulerId _headerScaleTween = 0;
    SchedulerId _headerTween = 0;
    SchedulerId _infoTween = 0;
    double _headerHomeY = 0;
};

} // namespace wsp
