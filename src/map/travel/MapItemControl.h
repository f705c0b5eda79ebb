#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"

namespace wsp {

class MapItemPrototype;
class MapItemUserData;
class QuavlePlayer;
class Scheduler;

// One map item (a house, a well, a decoration) playing the label the shown map's state gives it,
// from the library its quest progress chose. Two items of the content never loop their one-off
// labels ("item12" at "Idle_1", "item1" at "Cast"). An item without a library, or whose library
// lacks its movie, is an empty view: nothing drawn, every count 0, an empty hit rectangle.
class MapItemControl : public Sprite {
public:
    static constexpr const char* LOG_NAME = "MapItemControl";

    explicit MapItemControl(Scheduler& scheduler) : _scheduler(scheduler) {}

    void init(std::shared_ptr<MapItemUserData> data);

    const std::string& ident() const { return _ident; }
    std::shared_ptr<MapItemUserData> data;

    void setAnimation(const std::string& key, bool loop = true);
    const std::string& getAnimationLabel() const { return animation_phase; }
    // The player's count less 1; 0 without a player.
    std::int32_t getSequenceFramesCount(const std::string& sequenceLabel) const;
    bool hitPointTest(int x, int y) const;
    void updateCoordinates();
    // Remakes the player from the item's changed library where the old movie was.
    void recreateAnimation();
    void dispose() override;

    const std::shared_ptr<QuavlePlayer>& clip() const { return _clip; }
    const Rectangle& hitRectangle() const { return _rectangleClip; }

private:
    std::shared_ptr<QuavlePlayer> makeClip();
    void showRecordLabel();

    Scheduler& _scheduler;
    std::string _ident;
    std::shared_ptr<MapItemPrototype> _proto;
    std::string animation_phase;
    std::shared_ptr<QuavlePlayer> _clip;
    Rectangle _rectangleClip;
    bool _emptyLogged = false;
};

} // namespace wsp
