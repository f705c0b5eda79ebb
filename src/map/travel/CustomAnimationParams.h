#pragma once

namespace wsp {

// The guide character's labels and flight speed, and the two idle labels of map items.
class CustomAnimationParams {
public:
    static constexpr const char* FAIRY_COME_IN_ANIMATION = "fairy_in";
    static constexpr const char* FAIRY_START_MOVE_ANIMATION = "FlyUp";
    static constexpr const char* FAIRY_MOVE_ANIMATION = "Fly";
    // Seconds of flight per pixel of distance.
    static constexpr double FAIRY_MOVE_SPEED = 0.003;
    static constexpr const char* FAIRY_END_MOVE_ANIMATION = "FlyDown";
    static constexpr const char* FAIRY_TURN_ANIMATION = "Turn";
    static constexpr const char* FAIRY_APPEAR_WITH_CAST_ANIMATION = "In_Cast";
    static constexpr const char* FAIRY_DISAPPEAR_ANIMATION = "fairy_out";
    static constexpr const char* CAST_ANIMATION = "Cast";
    static constexpr const char* IDLE_ANIMATION_0 = "Idle_0";
    static constexpr const char* IDLE_ANIMATION_1 = "Idle_1";
};

} // namespace wsp
