#pragma once

namespace wsp {

// The kinds of reward: the type of a reward record. The sub-type names the booster or start
// booster for those two, the chip special type (in decimal) for a bought-moves chip reward.
struct RewardType {
    RewardType() = delete;

    static constexpr char CASH[] = "cash";
    static constexpr char COIN[] = "coin";
    static constexpr char LIVES[] = "lives";
    // The value is the length of an unlimited-lives period in milliseconds.
    static constexpr char UNLIM[] = "unlim";
    static constexpr char BOOSTER[] = "booster";
    static constexpr char START_BOOSTER[] = "start_booster";
    static constexpr char SPEC_CHIP[] = "specChip";
};

} // namespace wsp
