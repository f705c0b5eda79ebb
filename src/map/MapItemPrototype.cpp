/*
 * Extends the base map object's field table with a point and a list of stages, and picks from that
 * list the atlas that fits the completed quests.
 */
#include "map/MapItemPrototype.h"

#include "core/model/FieldConversion.h"
#include "core/model/SerializableFields.h"

namespace wsp {

MapItemPrototype::MapItemPrototype() { addSerializableName(modelKey(), "optimizations"); }

const SerializableFields& MapItemPrototype::fields() {
    using F = SerializableFields;
    using M = MapItemPrototype;
    static const SerializableFields table{BaseMapObjectPrototype::fields(),
                                          {F::readOnlyField("wizard_point", &M::_wizard_point),
                                           F::readOnlyField("optimizations", &M::_optimizations)}};
    return table;
}

std::int32_t MapItemPrototype::fairy_x() const { return fieldconversion::numberToInt32(_wizard_point.x); }
std::int32_t MapItemPrototype::fairy_y() const { return fieldconversion::numberToInt32(_wizard_point.y); }

std::optional<std::string> MapItemPrototype::currentAtlas(
    const std::function<bool(const std::string&)>& questCompleted) const {
    std::optional<std::string> atlas;
    // Runs to the end on purpose, so a later applying stage replaces an earlier one: with stages
    // (no quest, a), (q1, b), (q2, c) and only q1 completed, the result is b.
    for (const auto& stage : _optimizations) {
        if (!stage) continue;
        const std::string quest = stage->m_quest().value_or(std::string());
        // An empty questCompleted is tested first, since calling it would throw; stages that name
        // a quest then do not apply.
        if (quest.empty() || (questCompleted && questCompleted(quest))) atlas = stage->m_atlas();
    }
    return atlas;
}

} // namespace wsp
