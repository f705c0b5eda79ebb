#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Value.h"

namespace wsp {

// One step of an animation chain: a call with its arguments, and whether the next step starts at
// once. A step that does not go on by itself is continued by its own animation, which gets the
// owner's advance among its arguments and calls it when it ends.
class ChainElement {
public:
    explicit ChainElement(Value::Callable callback, bool callNextImmediately = false,
                          std::optional<Value::Array> callArgs = std::nullopt)
        : callNextImmediately(callNextImmediately), _callback(std::move(callback)), _callArgs(std::move(callArgs)) {}

    void call() const {
        if (_callback) _callback(_callArgs ? *_callArgs : Value::Array{});
    }

    // The owner's advance over its chain and index (-1 before the first step): nothing when no
    // step is left, else the next step runs, and the one after it too while steps go on at once.
    static void advance(const std::vector<ChainElement>& chain, int& index) {
        while (index + 1 >= 0 && static_cast<std::size_t>(index + 1) < chain.size()) {
            ++index;
            const ChainElement& element = chain[static_cast<std::size_t>(index)];
            element.call();
            if (!element.callNextImmediately) return;
        }
    }

    bool callNextImmediately;

private:
    Value::Callable _callback;
    std::optional<Value::Array> _callArgs;
};

} // namespace wsp
