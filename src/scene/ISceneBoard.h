#pragma once

#include <cstdint>
#include <optional>

#include "platform/events/EventDispatcher.h"
#include "scene/ICommandFunctions.h"

namespace wsp {

// What the engine bridge needs of the board view: its functions by id, whether chips are moving
// ("moveComplete" when the last stops), the drawn size and the first used column and row for the
// centring (after "complete", the build), and what touch input asks of cells and chips.
class ISceneBoard : public ICommandFunctions {
public:
    static constexpr const char* MOVE_COMPLETE = "moveComplete";
    static constexpr const char* COMPLETE = "complete";

    virtual EventDispatcher& boardEvents() = 0;
    virtual int32_t chipsInMove() const = 0;
    // The drawn cell layer with its outline, in pixels.
    virtual double boardWidth() const = 0;
    virtual double boardHeight() const = 0;
    virtual int32_t leftOffset() const = 0;
    virtual int32_t topOffset() const = 0;

    // Touch input: whether the cell's chip may be moved now (not shuffling, a plain cell without a
    // block count, a movable chip).
    virtual bool canMove(int32_t cell) const = 0;
    virtual void highlightChip(int32_t cell, bool on) = 0;
    // The player's swap, animated over `time` seconds.
    virtual void swapChips(int32_t first, int32_t second, double time) = 0;
    // The idle hint: the hint swap is cancelled and a move hint shown.
    virtual void cancelFakeSwap() = 0;
    virtual void showFigure() = 0;
    virtual void setAvailableShowFigure(bool available) = 0;
    // The words of the cell's chip view and cell view; none where the board has no such view.
    virtual std::optional<uint32_t> chipWord(int32_t cell) const = 0;
    virtual std::optional<uint32_t> cellWord(int32_t cell) const = 0;
};

} // namespace wsp
