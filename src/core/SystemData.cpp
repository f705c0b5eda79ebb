/*
 * Assembles the root model from the registry and picks the player's split group. Construction
 * resolves each registry key through registered(), so a bad table throws before any controller can
 * use the model. The GUI model alone is created directly. Later processSplit() matches the digit
 * from splitDigit() against each group's ids and loads the first match into the split model.
 */
#include "core/SystemData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/SerializableFields.h"
#include "core/registry/ModelRegistry.h"

namespace wsp {

namespace {

// The model under key, as the type the root model holds it by. A missing registry, key or a
// type that cannot be read from plain data is a fault of the tables and stops start-up at once.
template <class T>
std::shared_ptr<T> registered(const ModelRegistry* registry, const char* key) {
    if (registry == nullptr) throw std::logic_error("SystemData: no model registry");
    std::shared_ptr<IBaseData> made;
    try {
        made = registry->getModel(key);
    } catch (const std::exception& e) {
        throw std::logic_error(std::string("SystemData: ") + e.what());
    }
    // The cast gives null both for a null model and for one of another type, so one check covers
    // both.
    auto model = std::dynamic_pointer_cast<T>(made);
    if (!model) throw std::logic_error(std::string("SystemData: the model under '") + key + "' has the wrong type");
    return model;
}

} // namespace

// The environment is the first member, so it receives this while the other sections do not exist
// yet; its constructor must not read them.
SystemData::SystemData(const ModelRegistry* registry, EnvironmentSettings settings)
    : _environment(std::make_shared<EnvironmentData>(registry, std::move(settings), this)),
      _rating(registered<SerializableData>(registry, "rating_data")),
      _game(registered<SerializableData>(registry, "game_data")),
      _god(registered<SerializableData>(registry, "user_data")),
      _balance(registered<SerializableData>(registry, "proto_balance")),
      _tutorial(registered<SerializableData>(registry, "tutorial_data")),
      _split(registered<SplitData>(registry, "split_data")),
      _bankData(registered<SerializableData>(registry, "bank_data")),
      _segmentation(registered<SerializableData>(registry, "segmentation_data")) {}

const SerializableFields& SystemData::fields() {
    using F = SerializableFields;
    using S = SystemData;
    static const SerializableFields table{
        F::field("environment", &S::_environment), F::field("rating", &S::_rating),
        F::readOnlyField("game", &S::_game),       F::readOnlyField("gui", &S::_gui),
        F::readOnlyField("god", &S::_god),         F::readOnlyField("balance", &S::_balance),
        F::readOnlyField("tutorial", &S::_tutorial), F::readOnlyField("split", &S::_split),
        F::readOnlyField("bankData", &S::_bankData), F::readOnlyField("segmentation", &S::_segmentation)};
    return table;
}

// The empty check must come first, as back() on an empty string is undefined. "user17" gives 7;
// "17a" and "" give 0.
int SystemData::splitDigit(const std::string& userId) {
    if (userId.empty()) return 0;
    const char last = userId.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

// When no group lists the digit, the split model stays as it was, without an ident unless one was
// set earlier.
void SystemData::processSplit(ModelAccessLevel::Key key, const Value& splitConfig, const std::string& userId) {
    const int digit = splitDigit(userId);
    for (const auto& [groupKey, group] : splitConfig.asObject()) {
        const Value& ids = group["ids"];
        // A group without an id array can never be chosen, but does not stop the search.
        if (!ids.isArray()) continue;
        bool holds = false;
        for (const Value& id : ids.asArray()) {
            if (id.isNumber() && id.asNumber() == digit) {
                holds = true;
                break;
            }
        }
        if (!holds) continue;
        // The group's own fields are read first; its key lies outside them, so build() passes it
        // on separately.
        _split->readExternal(group);
        _split->build(key, groupKey, this);
        return;
    }
}

} // namespace wsp
