#pragma once

namespace wsp {

// The three places a rewarded video is offered.
struct VideoAdType {
    static constexpr char MAP[] = "map";
    static constexpr char ORGANIZER[] = "organizer";
    static constexpr char LIVES[] = "lives";
};

} // namespace wsp
