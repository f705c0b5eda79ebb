#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/model/FieldConversion.h"
#include "core/model/SerializableData.h"
#include "platform/core/Value.h"
#include "platform/geom/Point.h"

namespace wsp {

// One declared field of a model: its name and how a plain value goes into it and comes out.
// Made through SerializableFields::field / readOnlyField from a member pointer; the member's type
// gives the field's kind:
//   scalar          std::int32_t, std::uint32_t, double, bool, std::optional<std::string>
//                   (a number field refuses NaN and a text that is no number)
//   untyped         Value
//   point           Point (always holds one), std::optional<Point> (null empties it)
//   nested model    std::shared_ptr<M>, M a SerializableData (null empties it unless read-only)
//   list            std::vector<E> (always holds one), std::optional<std::vector<E>> (null empties
//                   it), E one of std::int32_t, double, std::string, Value, std::shared_ptr<M>
// A read-only field is never replaced; the model, point or list it holds is filled in place.
// A number field may have limits (FieldLimits), which the saved profile's numbers have: a value
// is refused (the field keeps its default, as for a wrong type) unless it is a number (null, a
// boolean or a text is none), whole for a whole type, inside the type's range (it is not
// wrapped into it) and between the field's minimum and maximum. A field the game itself writes as
// null (a time not set) takes null as the plain conversion does. Data written by the game's
// makers keeps the plain conversions.
struct FieldLimits {
    bool inRange = false;
    std::optional<double> minimum;
    std::optional<double> maximum;
    bool acceptsNull = false;
};

class SerializableField {
public:
    enum class Mode { Read, Update };
    using Limits = FieldLimits;

    SerializableField(std::string name, bool readOnly, Limits limits = {})
        : _name(std::move(name)), _readOnly(readOnly), _limits(limits) {}
    virtual ~SerializableField() = default;
    SerializableField(const SerializableField&) = delete;
    SerializableField& operator=(const SerializableField&) = delete;

    const std::string& name() const { return _name; }
    bool readOnly() const { return _readOnly; }
    const Limits& limits() const { return _limits; }

    // Puts source into the field; false when the field cannot take it. Errors raised by nested
    // models pass through to the model that holds the key.
    virtual bool fill(SerializableData& model, const Value& source, Mode mode) const = 0;
    virtual Value write(const SerializableData& model) const = 0;
    // The record a nested-model field holds, none for every other kind.
    virtual SerializableData* nestedModel(SerializableData&) const { return nullptr; }
    // Whether a record of a list field refused a value at the last read or update.
    virtual bool listPartlyRefused(const SerializableData&) const { return false; }

private:
    std::string _name;
    bool _readOnly;
    Limits _limits;
};

namespace fieldkind {

template <class T>
struct IsModelPtr : std::false_type {};
template <class M>
struct IsModelPtr<std::shared_ptr<M>> : std::bool_constant<std::is_base_of_v<SerializableData, M>> {};

template <class T>
concept Scalar = std::same_as<T, std::int32_t> || std::same_as<T, std::uint32_t> ||
                 std::same_as<T, double> || std::same_as<T, bool> ||
                 std::same_as<T, std::optional<std::string>>;

template <class T>
concept ModelPtr = IsModelPtr<T>::value;

template <class T>
concept Element = std::same_as<T, std::int32_t> || std::same_as<T, double> ||
                  std::same_as<T, std::string> || std::same_as<T, Value> || ModelPtr<T>;

template <class T>
struct IsList : std::false_type {};
template <Element E>
struct IsList<std::vector<E>> : std::true_type {};

template <class T>
concept List = IsList<T>::value;

template <class T>
concept Supported = Scalar<T> || std::same_as<T, Value> || std::same_as<T, Point> ||
                    std::same_as<T, std::optional<Point>> || ModelPtr<T> || List<T> ||
                    (requires { typename T::value_type; } && std::same_as<T, std::optional<typename T::value_type>> &&
                     List<typename T::value_type>);

using Mode = SerializableField::Mode;

template <Scalar T>
T convert(const Value& value) {
    if constexpr (std::is_same_v<T, std::int32_t>) return fieldconversion::toInt32(value);
    else if constexpr (std::is_same_v<T, std::uint32_t>) return fieldconversion::toUint32(value);
    else if constexpr (std::is_same_v<T, double>) return fieldconversion::toNumber(value);
    else if constexpr (std::is_same_v<T, bool>) return fieldconversion::toBoolean(value);
    else return fieldconversion::toText(value);
}

// Whether a number is one the field's limits let in.
template <class T>
bool withinLimits(double number, const SerializableField::Limits& limits) {
    if (limits.inRange) {
        if (!std::isfinite(number)) return false;
        if constexpr (!std::is_same_v<T, double>) {
            if (std::trunc(number) != number || number < static_cast<double>(std::numeric_limits<T>::min()) ||
                number > static_cast<double>(std::numeric_limits<T>::max())) {
                return false;
            }
        }
    }
    return (!limits.minimum || number >= *limits.minimum) && (!limits.maximum || number <= *limits.maximum);
}

// A plain list element converted to the element type; false for kinds the type cannot take, and
// for a number of a saved list that its limits refuse.
template <class E>
bool convertElement(const Value& value, E& out, const SerializableField::Limits& limits) {
    if constexpr (std::is_same_v<E, Value>) {
        out = value;
        return true;
    } else {
        if (!fieldconversion::isScalar(value)) return false;
        if constexpr (std::is_same_v<E, std::int32_t> || std::is_same_v<E, double>) {
            if (limits.inRange && (!value.isNumber() || !withinLimits<E>(value.asNumber(), limits))) return false;
        }
        if constexpr (std::is_same_v<E, std::string>) {
            // A list of strings has no empty slot: null becomes the empty text.
            out = fieldconversion::toText(value).value_or(std::string());
        } else {
            out = convert<E>(value);
        }
        return true;
    }
}

template <class M>
void fillModel(M& model, const Value& source, Mode mode) {
    // Through the virtual entries, so a nested model's own overrides run.
    SerializableData& base = model;
    if (mode == Mode::Read) base.readExternal(source);
    else base.updateExternal(source);
}

template <List L>
bool fillList(L& list, const Value& source, Mode mode, const SerializableField::Limits& limits) {
    using E = typename L::value_type;
    const Value::Array& items = source.asArray();
    if (mode == Mode::Read) {
        list.reserve(list.size() + items.size());
        for (const Value& item : items) {
            if constexpr (ModelPtr<E>) {
                using M = typename E::element_type;
                list.push_back(std::make_shared<M>());
                fillModel(*list.back(), item, mode);
            } else {
                E element{};
                if (!convertElement(item, element, limits)) return false;
                list.push_back(std::move(element));
            }
        }
        return true;
    }
    list.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if constexpr (ModelPtr<E>) {
            using M = typename E::element_type;
            if (!list[i]) list[i] = std::make_shared<M>();
            fillModel(*list[i], items[i], mode);
        } else {
            if (!convertElement(items[i], list[i], limits)) return false;
        }
    }
    return true;
}

template <class T>
bool fill(T& field, const Value& source, Mode mode, bool readOnly, const SerializableField::Limits& limits = {}) {
    if constexpr (Scalar<T>) {
        if (readOnly || !fieldconversion::isScalar(source)) return false;
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                      std::is_same_v<T, double>) {
            if (limits.inRange) {
                // A saved number is a number: null, a boolean or a text in its place is a broken record.
                if (source.isNull() && limits.acceptsNull) {
                    field = convert<T>(source);
                    return true;
                }
                if (!source.isNumber() || !withinLimits<T>(source.asNumber(), limits)) return false;
            } else {
                // NaN and a text that is no number would store NaN or 0 over the default.
                if (!fieldconversion::isNumberValue(source)) return false;
                if (!withinLimits<T>(fieldconversion::toNumber(source), limits)) return false;
            }
        }
        field = convert<T>(source);
        return true;
    } else if constexpr (std::is_same_v<T, Value>) {
        if (source.isArray()) {
            if (!field.isArray()) return false;
            if (mode == Mode::Update) {
                field = source;
            } else {
                for (const Value& item : source.asArray()) field.push(item);
            }
            return true;
        }
        if (readOnly) return false;
        field = source;
        return true;
    } else if constexpr (std::is_same_v<T, Point>) {
        if (!source.isObject()) return false;
        field.x = fieldconversion::toNumber(source["x"]);
        field.y = fieldconversion::toNumber(source["y"]);
        return true;
    } else if constexpr (std::is_same_v<T, std::optional<Point>>) {
        if (source.isNull() && !readOnly) {
            field.reset();
            return true;
        }
        if (!field) return false;
        return fill(*field, source, mode, readOnly);
    } else if constexpr (ModelPtr<T>) {
        if (source.isNull() && !readOnly) {
            field.reset();
            return true;
        }
        if (!source.isObject() || !field) return false;
        fillModel(*field, source, mode);
        return true;
    } else if constexpr (List<T>) {
        if (!source.isArray()) return false;
        return fillList(field, source, mode, limits);
    } else {
        // An optional list.
        if (source.isNull() && !readOnly) {
            field.reset();
            return true;
        }
        if (!field) return false;
        return fill(*field, source, mode, readOnly, limits);
    }
}

template <class M>
Value writeModel(const M& model) {
    Value target = Value::object();
    static_cast<const SerializableData&>(model).writeExternal(target);
    return target;
}

template <class T>
Value write(const T& field) {
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        return field ? Value(*field) : Value();
    } else if constexpr (Scalar<T> || std::is_same_v<T, Value>) {
        return Value(field);
    } else if constexpr (std::is_same_v<T, Point>) {
        return Value::object({{"x", field.x}, {"y", field.y}});
    } else if constexpr (ModelPtr<T>) {
        return field ? writeModel(*field) : Value();
    } else if constexpr (List<T>) {
        Value::Array items;
        items.reserve(field.size());
        for (const auto& element : field) {
            if constexpr (ModelPtr<typename T::value_type>) {
                items.push_back(element ? writeModel(*element) : Value());
            } else {
                items.emplace_back(element);
            }
        }
        return Value(std::move(items));
    } else {
        // An optional point or list.
        return field ? write(*field) : Value();
    }
}

} // namespace fieldkind

template <class Owner, class T>
class MemberField final : public SerializableField {
public:
    static_assert(std::is_base_of_v<SerializableData, Owner>, "fields belong to models");
    static_assert(fieldkind::Supported<T>, "the member's type is not a field kind (see SerializableField)");

    MemberField(std::string name, T Owner::*member, bool readOnly, Limits limits = {})
        : SerializableField(std::move(name), readOnly, limits), _member(member) {}

    bool fill(SerializableData& model, const Value& source, Mode mode) const override {
        return fieldkind::fill(static_cast<Owner&>(model).*_member, source, mode, readOnly(), limits());
    }
    Value write(const SerializableData& model) const override {
        return fieldkind::write(static_cast<const Owner&>(model).*_member);
    }
    SerializableData* nestedModel(SerializableData& model) const override {
        if constexpr (fieldkind::ModelPtr<T>) {
            return (static_cast<Owner&>(model).*_member).get();
        } else {
            return nullptr;
        }
    }
    bool listPartlyRefused(const SerializableData& model) const override {
        if constexpr (fieldkind::List<T>) {
            if constexpr (fieldkind::ModelPtr<typename T::value_type>) {
                for (const auto& element : static_cast<const Owner&>(model).*_member) {
                    if (element && !static_cast<const SerializableData&>(*element).refusedNames().empty()) return true;
                }
            }
        }
        return false;
    }

private:
    T Owner::*_member;
};

} // namespace wsp
