#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace wsp {

template <class Signature, std::size_t Capacity>
class InlineFunction;

// A move-only callable that keeps callables of up to Capacity bytes inside itself. The scheduler
// stores one per delayed call and per tween callback, so scheduling a call with a few bound
// arguments allocates nothing; a larger callable still works, it just goes to the heap.
// Invoking an empty one is a programming error; test with operator bool first.
template <class R, class... A, std::size_t Capacity>
class InlineFunction<R(A...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, InlineFunction> &&
                                       std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& fn) { // NOLINT: converting on purpose, like std::function
        if constexpr (fitsInline<D>()) {
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(fn));
            _ops = &inlineOps<D>;
        } else {
            ::new (static_cast<void*>(_storage)) D*(new D(std::forward<F>(fn)));
            _ops = &heapOps<D>;
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { takeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { reset(); }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    R operator()(A... args) { return _ops->invoke(_storage, std::forward<A>(args)...); }

    void reset() noexcept {
        if (_ops) {
            _ops->destroy(_storage);
            _ops = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void* self, A&&... args);
        void (*move)(void* from, void* to) noexcept;
        void (*destroy)(void* self) noexcept;
    };

    template <class D>
    static constexpr bool fitsInline() {
        return sizeof(D) <= Capacity && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }

    template <class D>
    static constexpr Ops inlineOps{
        [](void* self, A&&... args) -> R {
            return std::invoke(*static_cast<D*>(self), std::forward<A>(args)...);
        },
        [](void* from, void* to) noexcept {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* self) noexcept { static_cast<D*>(self)->~D(); },
    };

    template <class D>
    static constexpr Ops heapOps{
        [](void* self, A&&... args) -> R {
            return std::invoke(**static_cast<D**>(self), std::forward<A>(args)...);
        },
        [](void* from, void* to) noexcept { ::new (to) D*(*static_cast<D**>(from)); },
        [](void* self) noexcept { delete *static_cast<D**>(self); },
    };

    void takeFrom(InlineFunction& other) noexcept {
        if (other._ops) {
            other._ops->move(other._storage, _storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }

    // Room for at least a pointer: the heap case keeps one there.
    static constexpr std::size_t kSize = Capacity < sizeof(void*) ? sizeof(void*) : Capacity;
    alignas(std::max_align_t) unsigned char _storage[kSize];
    const Ops* _ops = nullptr;
};

// What delayed calls and tween callbacks hold: a call with its arguments already bound.
using Callback = InlineFunction<void(), 64>;

// Binds copies of args to fn (a function, a lambda or a member function followed by its object),
// taken now: changing the caller's values later does not change what the call receives.
template <class F, class... Args>
Callback bindCallback(F&& fn, Args&&... args) {
    return Callback([f = std::forward<F>(fn), ... bound = std::forward<Args>(args)]() mutable {
        std::invoke(f, bound...);
    });
}

} // namespace wsp
