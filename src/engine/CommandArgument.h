#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace wsp {

// One argument of a command-log record: exactly the kinds the log has a tag for. Every C++ number
// becomes the log's number (a float64), so an index or a chip word needs no cast at the call site.
// The object kind is a JSON object so that message data reads like the level data around it; its
// members must be numbers, strings or booleans, which the writer checks when it encodes them.
class CommandArgument {
public:
    using Object = nlohmann::ordered_json;
    using VectorUint = std::vector<uint32_t>;
    using VectorInt = std::vector<int32_t>;
    using VectorVectorInt = std::vector<std::vector<int32_t>>;
    // Alternatives in the order of the argument tags 0 to 7.
    using Storage =
        std::variant<double, bool, std::string, VectorUint, VectorInt, Object, std::nullptr_t, VectorVectorInt>;

    CommandArgument() : m_value(nullptr) {}
    CommandArgument(std::nullptr_t) : m_value(nullptr) {}
    CommandArgument(bool value) : m_value(value) {}
    template <typename T>
        requires(std::integral<T> && !std::same_as<T, bool>) || std::floating_point<T>
    CommandArgument(T value) : m_value(static_cast<double>(value))
    {
    }
    CommandArgument(const char* value) : m_value(std::string(value)) {}
    CommandArgument(std::string value) : m_value(std::move(value)) {}
    CommandArgument(std::string_view value) : m_value(std::string(value)) {}
    CommandArgument(VectorUint value) : m_value(std::move(value)) {}
    CommandArgument(VectorInt value) : m_value(std::move(value)) {}
    CommandArgument(VectorVectorInt value) : m_value(std::move(value)) {}
    // Only a JSON value itself: other types that JSON could wrap (a vector of reals, a map) stay
    // refused at compile time instead of turning into arrays the log cannot carry.
    template <typename T>
        requires std::same_as<std::remove_cvref_t<T>, Object>
    CommandArgument(T&& value) : m_value(std::forward<T>(value))
    {
    }

    // The argument tag this value is written with.
    uint8_t tag() const { return static_cast<uint8_t>(m_value.index()); }
    const Storage& value() const { return m_value; }

    template <typename T>
    bool is() const
    {
        return std::holds_alternative<T>(m_value);
    }
    template <typename T>
    const T& as() const
    {
        return std::get<T>(m_value);
    }

    bool operator==(const CommandArgument&) const = default;

private:
    // The reader decodes into the alternative a reused argument already holds, keeping its storage.
    friend class CommandLogReader;
    Storage m_value;
};

} // namespace wsp
