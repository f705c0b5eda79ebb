#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

class DisplayObject;

// Each display object a layout made, mapped to its layout entry (the object's layout parameters,
// which carry "tweenData" when the object has start tweens). The layout builder hands it over
// with the root it built.
using LayoutParams = std::unordered_map<DisplayObject*, Value>;

// Starts the tweens a layout describes and stops them again, putting back the values they
// changed. Kept in core: the layout builder only carries it to the viewers, which call it.
class ITweenBuilder {
public:
    virtual ~ITweenBuilder() = default;

    // Starts the tweens of the objects at names (paths of child names joined by "." below root),
    // or of every object in params when names is none. onComplete runs once per tween as it
    // completes. Returns the number started, which is the number of completions to expect.
    virtual std::int32_t start(DisplayObject& root, const LayoutParams& params,
                               const std::vector<std::string>* names = nullptr,
                               std::function<void()> onComplete = {}) = 0;
    // Stops the tweens of the objects at names, or without params or names of every object at or
    // inside root, and restores their saved values.
    virtual void stop(DisplayObject& root, const LayoutParams* params = nullptr,
                      const std::vector<std::string>* names = nullptr) = 0;
};

} // namespace wsp
