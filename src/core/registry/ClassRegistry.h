#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "core/registry/StringKeyMap.h"

namespace wsp {

// The one registry of classes that the data and the level flow name by string ("GameScene",
// "GameFieldLogicController", "VirtualQuavlePlayer", "Pools"), so a caller makes an object of a
// layer above its own without naming its type. One per application (the services object holds
// it); a later registration under a name and signature replaces the earlier one.
//
// An entry is a function under a name and its exact signature, so one name may carry a factory
// and a class-level operation side by side. By convention a factory takes the services object
// first:
//
//     classes.setClass<IGameScene, GameScene, ApplicationServices&>("GameScene");
//     auto scene = classes.create<IGameScene, ApplicationServices&>("GameScene", services);
//
//     classes.set<void(ApplicationServices&)>("GameFieldLogicController", &GameFieldLogicController::prepare);
//     classes.call<void(ApplicationServices&)>("GameFieldLogicController", services);
//
// The signature written at the call must be the registered one, references included; an unknown
// name, or a known name under another signature, throws ClassNotRegistered naming it.
class ClassRegistry {
public:
    class ClassNotRegistered : public std::out_of_range {
    public:
        using std::out_of_range::out_of_range;
    };

    template <class Signature>
    void set(std::string name, std::function<Signature> function) {
        _entries.insert_or_assign(keyOf<Signature>(name), std::any(std::move(function)));
    }

    // Registers Impl as Base, made as Impl(args...).
    template <class Base, class Impl, class... Args>
    void setClass(std::string name) {
        static_assert(std::is_base_of_v<Base, Impl> || std::is_same_v<Base, Impl>, "Impl must be a Base");
        set<std::shared_ptr<Base>(Args...)>(std::move(name), std::function<std::shared_ptr<Base>(Args...)>(
                                                                 [](Args... args) -> std::shared_ptr<Base> {
                                                                     return std::make_shared<Impl>(
                                                                         std::forward<Args>(args)...);
                                                                 }));
    }

    // The function under the name and signature, or null.
    template <class Signature>
    const std::function<Signature>* find(std::string_view name) const {
        const auto found = _entries.find(keyOf<Signature>(name));
        return found == _entries.end() ? nullptr : std::any_cast<std::function<Signature>>(&found->second);
    }

    template <class Signature>
    bool has(std::string_view name) const {
        return find<Signature>(name) != nullptr;
    }

    template <class Signature, class... Args>
    decltype(auto) call(std::string_view name, Args&&... args) const {
        const auto* function = find<Signature>(name);
        if (function == nullptr || !*function) throw ClassNotRegistered(missing(name));
        return (*function)(std::forward<Args>(args)...);
    }

    // A new Base made by the factory under the name; never null (a factory that makes nothing
    // throws too, so callers need no second check).
    template <class Base, class... Args>
    std::shared_ptr<Base> create(std::string_view name, std::type_identity_t<Args>... args) const {
        std::shared_ptr<Base> made = call<std::shared_ptr<Base>(Args...)>(name, std::forward<Args>(args)...);
        if (!made) throw ClassNotRegistered("class '" + std::string(name) + "' made nothing");
        return made;
    }

private:
    template <class Signature>
    static std::string keyOf(std::string_view name) {
        // The signature's type name keeps entries of one name apart; it never leaves the registry.
        std::string key(name);
        key += '\n';
        key += typeid(Signature).name();
        return key;
    }
    static std::string missing(std::string_view name) {
        return "class '" + std::string(name) + "' is not registered with this signature";
    }

    StringKeyMap<std::any> _entries;
};

} // namespace wsp
