#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace wsp {

using SlotId = std::uint32_t;

// A one-argument signal: listeners run in the order they were connected. Connections and
// disconnections made while the signal emits are queued and applied, in the order they were
// made, when the outermost emission ends, so a listener list never changes under a running emit.
// Functions have no identity in C++: a listener is named by an optional owner key, and
// disconnect(owner) removes every connection of that owner (connecting the same owner twice
// gives two connections). An exception from a listener is held while the remaining listeners
// run, then thrown again (the first one, when several throw).
template <typename Arg>
class Signal {
public:
    using Listener = std::function<void(const Arg&)>;

    SlotId connect(Listener listener, const void* owner = nullptr) {
        const SlotId id = _nextId++;
        Slot slot{id, owner, std::move(listener)};
        if (_emitting > 0) {
            _pending.push_back({Op::Connect, std::move(slot)});
        } else {
            _slots.push_back(std::move(slot));
        }
        return id;
    }

    // Every connection of the owner.
    void disconnect(const void* owner) {
        if (owner == nullptr) return;
        if (_emitting > 0) {
            _pending.push_back({Op::DisconnectOwner, Slot{0, owner, {}}});
        } else {
            std::erase_if(_slots, [owner](const Slot& s) { return s.owner == owner; });
        }
    }

    void disconnectId(SlotId id) {
        if (_emitting > 0) {
            _pending.push_back({Op::DisconnectId, Slot{id, nullptr, {}}});
        } else {
            std::erase_if(_slots, [id](const Slot& s) { return s.id == id; });
        }
    }

    void disconnectAll() {
        if (_emitting > 0) {
            _pending.push_back({Op::DisconnectAll, Slot{}});
        } else {
            _slots.clear();
        }
    }

    void emit(const Arg& value) {
        std::exception_ptr first;
        ++_emitting;
        // Index loop: the vector is not changed while emitting, but a listener may emit again.
        const std::size_t count = _slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Listener listener = _slots[i].listener; // a copy survives a listener destroying itself
            try {
                listener(value);
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        if (--_emitting == 0) applyPending();
        if (first) std::rethrow_exception(first);
    }

    // Connections in effect now (queued changes not counted).
    std::size_t numListeners() const { return _slots.size(); }
    bool emitting() const { return _emitting > 0; }

private:
    enum class Op { Connect, DisconnectOwner, DisconnectId, DisconnectAll };
    struct Slot {
        SlotId id = 0;
        const void* owner = nullptr;
        Listener listener;
    };
    struct Pending {
        Op op;
        Slot slot;
    };

    void applyPending() {
        // Nothing emits while the queue is applied (changes made now go straight to the slots),
        // so it is walked in place and keeps its room: an animation that stops itself from its
        // own label every loop costs no allocation.
        for (Pending& p : _pending) {
            switch (p.op) {
            case Op::Connect: _slots.push_back(std::move(p.slot)); break;
            case Op::DisconnectOwner:
                std::erase_if(_slots, [&](const Slot& s) { return s.owner == p.slot.owner; });
                break;
            case Op::DisconnectId:
                std::erase_if(_slots, [&](const Slot& s) { return s.id == p.slot.id; });
                break;
            case Op::DisconnectAll: _slots.clear(); break;
            }
        }
        _pending.clear();
    }

    std::vector<Slot> _slots;
    std::vector<Pending> _pending;
    SlotId _nextId = 1;
    int _emitting = 0;
};

} // namespace wsp
