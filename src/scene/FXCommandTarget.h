#pragma once

#include "scene/ICommandFunctions.h"

namespace wsp {

class FXManager;

// The effects manager as the engine bridge sees it: the log's effect functions by id. The
// manager keeps its own names and argument order; this class only forwards.
class FXCommandTarget : public ICommandFunctions {
public:
    explicit FXCommandTarget(FXManager& fx) : _fx(fx) {}

    void checkFunction(uint32_t functionId) const override;
    void callFunction(uint32_t functionId, ArgumentSpan arguments) override;

private:
    FXManager& _fx;
};

} // namespace wsp
