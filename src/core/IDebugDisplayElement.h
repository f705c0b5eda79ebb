#pragma once

#include <string>

namespace wsp {

// A display object that carries a text for developers: the display inspector shows it after the
// object's line and, when it outlines debug elements only, keeps the outline's label on it.
class IDebugDisplayElement {
public:
    virtual ~IDebugDisplayElement() = default;
    virtual std::string debugText() const = 0;
};

} // namespace wsp
