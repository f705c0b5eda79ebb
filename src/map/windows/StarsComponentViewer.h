#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "map/IStarsComponentViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;
class QuantityData;
class TextField;

// The stars counter ("component_main_star"): the player's stars over their background, following
// the model while shown. It keeps the count the model held when it was handed over (the start
// value): every change that leaves the count above it plays "star_add", the show itself never.
// A fake value holds the text while a star is still flying; the next update writes the real one.
class StarsComponentViewer : public BaseComponentViewer, public IStarsComponentViewer {
public:
    static constexpr const char* STAR_SOUND = "star_add";

    explicit StarsComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~StarsComponentViewer() override;

    void show() override;
    void hide() override;

    void setModel(QuantityData* model);
    void update();
    void setFakeStarsValue(int value) override;
    Rectangle getStarGlobalBounds() const override;
    void setTouchable(bool touchable) override { BaseComponentViewer::setTouchable(touchable); }
    // The stage position of the background's centre, where spent stars start their flight.
    Point getStartStarTweenPos() const;

    std::int64_t startValue() const { return _startValue; }
    const std::shared_ptr<TextField>& starsText() const { return _starAmountTf; }
    std::string_view logName() const override { return "StarsComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void listen();
    void stopListening();

    QuantityData* _model = nullptr;
    std::int64_t _startValue = 0;
    ListenerId _modelListener = 0;
    std::shared_ptr<TextField> _starAmountTf;
    std::shared_ptr<DisplayObject> _background;
    std::shared_ptr<DisplayObject> _star;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace wsp
