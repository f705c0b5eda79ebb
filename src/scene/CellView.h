#pragma once

#include <cstdint>
#include <memory>

#include "platform/anim/SchedulerId.h"
#include "scene/VirtualQuavlePlayer.h"

namespace wsp {

class Library;
class Pools;

// What lies on one board cell under the chips (glass, water, fluff, walls, grass, chocolate, the
// lily pad of a moving platform): a shared-player view whose look is chosen from the cell word.
// Covers with an entry sequence play it from the next tick, idle sequences come back every 10 to
// 30 seconds, and a changed word plays the break or layer sequence before the new look.
//
// A look the library lacks leaves the view without a player (it draws at most the lily pad):
// update() lets the pools' error reach the caller, while redraws from the view's own timers and
// sequence ends log it, since no tick may throw. The lily pad is one image shared by all cells.
class CellView : public VirtualQuavlePlayer {
public:
    static std::shared_ptr<CellView> create(std::uint32_t cell, Pools& pools, Library* library, std::int32_t index);
    CellView(std::uint32_t cell, Pools& pools, Library* library, std::int32_t index);
    ~CellView() override;

    std::uint32_t cell() const { return _cell; }
    std::int32_t index() const { return _index; }
    bool showsPlatform() const { return _platform; }
    void update(std::uint32_t cell);
    void dispose() override;
    void render(Painter& painter) override;

private:
    enum class OnComplete { Nothing, Idle, Redraw };

    void redraw();
    void redrawLogged();
    void updateIdle(bool atOnce);
    void quiet();
    void playLater(const char* name);

    Pools& _pools;
    std::weak_ptr<const void> _poolsLifetime;
    bool _platform = false;
    SchedulerId _idleDelay = 0;
    SchedulerId _animationDelay = 0;
    std::uint32_t _cell;
    std::int32_t _index;
    Library* _library;
    OnComplete _onComplete = OnComplete::Nothing;
};

} // namespace wsp
