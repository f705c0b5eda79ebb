#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class Button;
class LayoutGroup;
class WheelOfFortuneRewardProto;
class WheelRewardHintItem;

// The odds window's look: the sectors' cells in two columns inside "_oddsItems", built once per
// showing as soon as both the layout and the sectors are there, whichever comes last. Tells its
// controller "close".
class WheelHintComponentViewer : public BaseComponentViewer {
public:
    static constexpr std::string_view LOG_NAME = "WheelHintComponentViewer";
    static constexpr char CLOSE[] = "close";

    using BaseComponentViewer::BaseComponentViewer;
    ~WheelHintComponentViewer() override;

    void show() override;
    void hide() override;
    void setSectors(std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> sectors);
    const std::vector<std::shared_ptr<WheelRewardHintItem>>& cells() const { return _cells; }
    std::string_view logName() const override { return LOG_NAME; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void buildCells();
    void stopListening();

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<LayoutGroup> _oddsItems;
    std::vector<std::shared_ptr<WheelOfFortuneRewardProto>> _sectors;
    std::vector<std::shared_ptr<WheelRewardHintItem>> _cells;
    bool _hasSectors = false;
    bool _shown = false;
    ListenerId _tap = 0;
};

} // namespace wsp
