#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace wsp {

// Maps a progress of 0..1 to an eased progress (0 at 0, 1 at 1 for every built-in; back and
// bounce curves leave 0..1 on the way).
using TransitionFunc = std::function<double(double)>;

// The named easing curves tweens can use: "linear", "easeIn", "easeOut", "easeInOut",
// "easeInBack", "easeOutBack", "easeOutBounce", "easeInQuadratic", "easeOutQuadratic",
// "easeInOutQuadratic", plus any the game registers. Each scheduler has its own set, so a test
// can register curves without leaking them into another. Entries never move once added: a tween
// keeps a pointer to its curve, and replacing a curve under the same name updates running tweens.
class Transitions {
public:
    static constexpr std::string_view kLinear = "linear";

    Transitions();

    // Adds a curve, or replaces the one of that name.
    void add(std::string name, TransitionFunc curve);
    // nullptr when no curve has that name.
    const TransitionFunc* find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    const TransitionFunc& linear() const { return *_linear; }

private:
    std::map<std::string, TransitionFunc, std::less<>> _curves;
    const TransitionFunc* _linear = nullptr;
};

} // namespace wsp
