/*
 * Binds the field names of a step to its members, in one table shared by all steps.
 */
#include "level/tutorial/TutorialStepData.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& TutorialStepData::fields() {
    using F = SerializableFields;
    using S = TutorialStepData;
    // Built on the first call. It holds member pointers, not values, so one table serves every
    // object. The quoted names are the keys, not the member names: "illumination_area_i" stands
    // for _illuminationArea, so renaming a member is harmless but changing a string is not.
    static const SerializableFields table{
        F::field("id", &S::_id),
        F::field("name", &S::_name),
        F::field("flags", &S::_flags),
        F::field("componentName", &S::_componentName),
        F::field("controlName", &S::_controlName),
        F::field("text", &S::_text),
        F::field("textShiftX", &S::_textShiftX),
        F::field("textShiftY", &S::_textShiftY),
        F::field("arrowShiftX", &S::_arrowShiftX),
        F::field("arrowShiftY", &S::_arrowShiftY),
        F::field("illumination_area_i", &S::_illuminationArea),
        F::field("rotationArrow", &S::_rotationArrow),
        F::field("startIndexHand", &S::_startIndexHand),
        F::field("finishIndexHand", &S::_finishIndexHand),
        F::readOnlyField("conditions", &S::_conditions),
        F::readOnlyField("triggers", &S::_triggers)};
    return table;
}

} // namespace wsp
