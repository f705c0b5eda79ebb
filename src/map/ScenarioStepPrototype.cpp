/*
 * Maps the thirteen members of a scenario step to their serialized names, in one table that is
 * built on the first call and shared by all steps.
 */
#include "map/ScenarioStepPrototype.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& ScenarioStepPrototype::fields() {
    using F = SerializableFields;
    using M = ScenarioStepPrototype;
    // A member that only some step types read still belongs here, since the table does not depend
    // on the type. Each name is written apart from its member, so renaming a member leaves the
    // data format alone, while changing the text does not. Only character is registered as
    // read-only.
    static const SerializableFields table{F::field("type", &M::_type),
                                          F::field("data", &M::_data),
                                          F::field("animCast", &M::_animCast),
                                          F::field("animAfterCast", &M::_animAfterCast),
                                          F::field("choseVariants", &M::_choseVariants),
                                          F::field("map", &M::_map),
                                          F::field("duration", &M::_duration),
                                          F::field("durationGraphic", &M::_durationGraphic),
                                          F::field("delay", &M::_delay),
                                          F::field("moveCameraWithFairy", &M::_moveCameraWithFairy),
                                          F::field("skippable", &M::_skippable),
                                          F::field("waitForEnd", &M::_waitForEnd),
                                          F::readOnlyField("character", &M::_character)};
    return table;
}

} // namespace wsp
