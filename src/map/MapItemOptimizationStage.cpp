/*
 * Binds the optional quest and atlas of a stage to their keys, in one table that all stages share.
 */
#include "map/MapItemOptimizationStage.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& MapItemOptimizationStage::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::field("quest", &MapItemOptimizationStage::_quest),
                                          F::field("atlas", &MapItemOptimizationStage::_atlas)};
    return table;
}

} // namespace wsp
