#pragma once

namespace wsp {

// Build switches of rewarded videos.
struct VideoAdConfig {
    static constexpr bool DISABLE_TUTORIALS = false;
};

} // namespace wsp
