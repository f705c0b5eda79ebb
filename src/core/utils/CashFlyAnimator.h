#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/anim/SchedulerId.h"
#include "platform/geom/Point.h"
#include "platform/texture/Texture.h"

namespace wsp {

class DisplayObjectContainer;
class ICashCounterViewer;
class Image;
class Scheduler;
class SoundManager;

// Five coins fly from a point into the cash counter while the counter counts the amount up: the
// coins set off 0.05 s apart, each adds its share 0.01 s after arriving (the last adds the rest,
// so the parts sum to the amount), and at 1.45 s everything is cleaned up and the callback runs
// once. Fire and forget: its last delayed call keeps it alive until then, so a scheduler that
// lets its calls go (the end of the run) takes it along. The texture stays the caller's.
class CashFlyAnimator : public std::enable_shared_from_this<CashFlyAnimator> {
public:
    static constexpr int COINS = 5;

    // `stage` is where the coins are added on top; the sound manager is optional.
    static std::shared_ptr<CashFlyAnimator> start(Scheduler& scheduler, DisplayObjectContainer& stage,
                                                  SoundManager* sounds, Point from, ICashCounterViewer& cashViewer,
                                                  std::function<void()> callback, TexturePtr texture,
                                                  std::int32_t cashValue, bool needDecreaseCashValue = true);
    CashFlyAnimator(Scheduler& scheduler, DisplayObjectContainer& stage, Point from, ICashCounterViewer& cashViewer,
                    std::function<void()> callback, TexturePtr texture, std::int32_t cashValue, bool needDecreaseCashValue);
    ~CashFlyAnimator();

    const std::vector<std::shared_ptr<Image>>& cashImages() const { return _cashImages; }

private:
    void playCashAnimation(SoundManager* sounds);
    void end();

    Scheduler& _scheduler;
    DisplayObjectContainer& _stage;
    Point _fromPoint;
    ICashCounterViewer& _cashViewer;
    std::function<void()> _callback;
    TexturePtr _texture;
    std::int32_t _cashValue;
    bool _needDecreaseCashValue;
    std::vector<std::shared_ptr<Image>> _cashImages;
    std::vector<SchedulerId> _tweens;
    std::vector<SchedulerId> _calls;
};

} // namespace wsp
