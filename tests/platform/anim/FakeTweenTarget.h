#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/anim/ITweenTarget.h"

namespace wsp::test {

constexpr double kFrame = 1.0 / 60.0;

// A tween target with a few named numeric properties, counting the sets it receives.
class FakeTweenTarget : public ITweenTarget {
public:
    bool getTweenProperty(std::string_view name, double& value) const override {
        auto it = _values.find(name);
        if (it == _values.end()) return false;
        value = it->second;
        return true;
    }
    bool setTweenProperty(std::string_view name, double value) override {
        auto it = _values.find(name);
        if (it == _values.end()) return false;
        it->second = value;
        ++sets;
        return true;
    }
    double get(std::string_view name) const { return _values.find(name)->second; }
    void set(std::string_view name, double value) { _values.find(name)->second = value; }

    int sets = 0;

private:
    std::map<std::string, double, std::less<>> _values{{"x", 0.0}, {"y", 0.0}, {"alpha", 1.0}};
};

// Like a display object: the tween interface is not its first base, so its address and that of
// its ITweenTarget part differ.
struct Named {
    virtual ~Named() = default;
    std::string name = "sprite";
};
class FakeSprite : public Named, public FakeTweenTarget {};

} // namespace wsp::test
