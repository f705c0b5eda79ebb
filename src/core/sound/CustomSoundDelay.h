#pragma once

namespace wsp {

// Minimum gaps, in seconds, between accepted plays of the sounds that fire in bursts.
struct CustomSoundDelay {
    CustomSoundDelay() = delete;
    static constexpr double COUNT_FLY = 0.1;
    static constexpr double CRYSTAL_FLYGHT = 0.1;
};

} // namespace wsp
