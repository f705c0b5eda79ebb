#pragma once

#include "platform/display/DisplayObject.h"

namespace wsp {

class Library;

// Makes a new display object of one symbol on every call.
class SymbolCreator {
public:
    virtual ~SymbolCreator() = default;
    virtual DisplayObjectPtr create(Library& library) const = 0;
};

} // namespace wsp
