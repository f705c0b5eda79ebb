#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "core/utils/ICashCounterViewer.h"
#include "core/utils/IMoneyComponentViewer.h"

namespace wsp {

class DisplayObject;
class DisplayObjectContainer;
class QuavlePlayer;
class QuantityData;
class TextField;

// The cash counter's display ("component_main_cash"): the cash with its digits grouped in threes,
// the plus sign with its shadow, and the "buy_crystals" sparkle while coins land. The shown value
// is its own: fake increments move it without touching the model, the freeze keeps model changes
// off the text, and updateRealValue() takes the model's value again. It follows its model from the
// first show for as long as it exists, shown or not, so flights can drive a hidden counter.
//
// Its touchability is the display object's flag: the magic-time window sets it directly.
class MoneyComponentViewer : public BaseComponentViewer, public ICashCounterViewer, public IMoneyComponentViewer {
public:
    static constexpr const char* ANIMATION = "buy_crystals";
    // Left mode places the counter 25 px from the left edge (left of the bank's panel), else
    // -10 px from the right edge.
    static constexpr double LEFT_ANCHOR = 25;
    static constexpr double RIGHT_ANCHOR = -10;
    static constexpr double TOP_ANCHOR = 12;
    // During a level the row at the top is the level's goals panel (112 rows high, across a
    // portrait stage): in portrait, and in left mode where the moves counter stands, the counter
    // stands under it at the left edge, above the windows of the level.
    static constexpr double LEVEL_LEFT_ANCHOR = 12;
    static constexpr double LEVEL_TOP_ANCHOR = 116;
    static constexpr const char* LEVEL_SCREEN = "component_game";
    // Flights land at this point of the value text.
    static constexpr double TARGET_X = -35;
    static constexpr double TARGET_Y = 25;

    explicit MoneyComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~MoneyComponentViewer() override;

    void setModel(QuantityData* model);
    void show() override;

    bool blockUpdateText() const { return _blockUpdateText; }
    void setBlockUpdateText(bool block) override { _blockUpdateText = block; }
    void incrementValueFake(std::int32_t amount = 1) override;
    void updateRealValue() override;
    Point getTweenTargetPosition() const override;
    void addAnimation() override;
    void removeAnimation() override;
    void setLeftMode(bool left);
    bool leftMode() const { return _leftMode; }
    void stageResized() override;

    std::int64_t shownValue() const { return _shown; }
    const std::shared_ptr<TextField>& valueText() const { return _valueAmountTf; }
    const std::shared_ptr<DisplayObject>& plusSign() const { return _mapBankBtn; }
    const std::shared_ptr<QuavlePlayer>& animation() const { return _animation; }
    const std::shared_ptr<DisplayObjectContainer>& container() const { return _container; }
    std::string_view logName() const override { return "MoneyComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void write();
    void stopListening();
    // Anchors the holder for the mode, the stage's shape and whether a level is on screen.
    void place();

    QuantityData* _model = nullptr;
    ListenerId _modelListener = 0;
    std::int64_t _shown = 0;
    bool _blockUpdateText = false;
    bool _leftMode = false;
    std::shared_ptr<QuavlePlayer> _animation;
    std::shared_ptr<TextField> _valueAmountTf;
    std::shared_ptr<DisplayObject> _mapBankBtn;
    std::shared_ptr<DisplayObject> _shadow_plus;
    std::shared_ptr<DisplayObjectContainer> _container;
    std::shared_ptr<DisplayObjectContainer> _animationContainer;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
