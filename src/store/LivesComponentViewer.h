#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"
#include "core/utils/ILivesCounterViewer.h"
#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;
class TextField;

// The lives counter's display ("component_main_life"): the number of lives, the time to the next
// life (or the time left of an unlimited period, or the full-lives text), the unlimited heart and
// the plus sign with its shadow. The counter takes taps exactly while the plus sign shows; while
// `blocked` (the get-lives window is open) it takes none whatever the lives do.
//
// The freeze the take-reward window asks of it is the controller's: the viewer hands it on.
class LivesComponentViewer : public BaseComponentViewer, public ILivesCounterViewer {
public:
    static constexpr const char* LIMIT_LIVES = "limit_lives";
    static constexpr const char* UNLIMIT_LIVES = "unlimit_lives";
    static constexpr const char* FULL_TEXT = "general_text_lives_full";

    explicit LivesComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    // "limit_lives" shows the number, "unlimit_lives" the heart; other modes are ignored.
    void switchMode(std::string_view mode);
    const std::string& mode() const { return _mode; }
    // time: milliseconds to the next life (or to the end of the unlimited period), 0 or less when
    // full; hideButton: the plus sign stays hidden (a level is open).
    void setLivesTimer(std::int32_t lives, double time, bool hideButton);
    // Ignored while blocked.
    void setTouchable(bool value);
    // The global position of the lives number's origin, where bought hearts land.
    Point getHeartGlobalPosition() const;

    void setBlockUpdateText(bool block) override {
        if (_freeze) _freeze(block);
    }
    void setFreezeHandler(std::function<void(bool)> freeze) { _freeze = std::move(freeze); }

    bool blocked = false;

    const std::shared_ptr<TextField>& livesText() const { return _LifeAmountTf; }
    const std::shared_ptr<TextField>& timerText() const { return _TimerTf; }
    const std::shared_ptr<DisplayObject>& unlimitedHeart() const { return _lifeUnlim; }
    const std::shared_ptr<DisplayObject>& plusSign() const { return _mapLifeBtn; }
    std::string_view logName() const override { return "LivesComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string text(const std::string& key, const Value::Array& values = {}) const;

    std::string _mode = LIMIT_LIVES;
    std::function<void(bool)> _freeze;
    std::shared_ptr<TextField> _LifeAmountTf;
    std::shared_ptr<TextField> _TimerTf;
    std::shared_ptr<DisplayObject> _lifeUnlim;
    std::shared_ptr<DisplayObject> _mapLifeBtn;
    std::shared_ptr<DisplayObject> _shadow_plus;
};

} // namespace wsp
