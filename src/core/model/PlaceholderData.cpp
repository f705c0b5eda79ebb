/*
 * Keeps what it reads in one held object: repeated reads add to it without clearing, and a
 * non-object source changes nothing.
 */
#include "core/model/PlaceholderData.h"

namespace wsp {

void PlaceholderData::readExternal(const Value& source) {
    if (!source.isObject()) return;
    for (const auto& [key, value] : source.asObject()) _data.set(key, value);
}

Value& PlaceholderData::writeExternal(Value& target) const {
    Value::Object& object = target.objectRef();
    for (const auto& [key, value] : _data.asObject()) object.set(key, value);
    return target;
}

} // namespace wsp
