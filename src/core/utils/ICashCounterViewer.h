#pragma once

#include <cstdint>

#include "platform/geom/Point.h"

namespace wsp {

// What the cash flight needs of the cash counter's viewer.
class ICashCounterViewer {
public:
    virtual ~ICashCounterViewer() = default;
    // Adds to the value shown, leaving the money model alone.
    virtual void incrementValueFake(std::int32_t amount) = 0;
    // While true, changes of the model do not change the text shown.
    virtual void setBlockUpdateText(bool block) = 0;
    // The stage point things fly into.
    virtual Point getTweenTargetPosition() const = 0;
    virtual void addAnimation() = 0;
    virtual void removeAnimation() = 0;
    // Shows the model's value again.
    virtual void updateRealValue() = 0;
};

} // namespace wsp
