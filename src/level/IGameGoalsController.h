#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/geom/Point.h"

namespace wsp {

class DisplayObject;

// What the level scene and the out-of-moves window call on the goals panel ("component_game_goals").
class IGameGoalsController {
public:
    virtual ~IGameGoalsController() = default;

    // The bonus phase starts: the info button stops its attention animation and takes no touches.
    virtual void stopAnimationAndDisableTouchableInfoButton() = 0;
    // Stage point of the centre of the moves counter; (0, 0) without one.
    virtual Point getMovesTextFieldPosition() const = 0;
    // The counter's effect for moves just added.
    virtual void showIncreaseMovesAnimation(int32_t movesCount) = 0;
    // Writes a value into the moves counter without touching the level record; a colour
    // (0xRRGGBB) given becomes the counter's colour.
    virtual void setFakeValue(int32_t value, std::optional<uint32_t> color) = 0;

    // What the game screen calls (each does nothing on a panel that lacks it): rebuild the goal
    // icons from the level record, redraw the moves counter (forced: without its animation), show
    // or hide the info button, and the goal icon of a goal ident (none when it has none).
    virtual void updateGoalsContainer() {}
    virtual void update(bool /*force*/) {}
    virtual void visibleInfoButton(bool /*visible*/) {}
    virtual std::shared_ptr<DisplayObject> getTargetByIdent(const std::string& /*ident*/) const { return nullptr; }
    // The won level's finale: the panel slides up to y = -300 in 0.62 s.
    virtual void tweenOut() {}
};

} // namespace wsp
