/*
 * Turns the split group's settings into folder prefixes. The field table fills the flags and the
 * level list, build() adds the group key, and a prefix needs both.
 */
#include "core/SplitData.h"

#include <algorithm>

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& SplitData::fields() {
    using F = SerializableFields;
    // The ident is not in this table: it is the key the group is listed under, so build() sets it.
    static const SerializableFields table{F::field("tutorial", &SplitData::_tutorial), F::field("ad", &SplitData::_ad),
                                          F::field("levels", &SplitData::_levels), F::field("ids", &SplitData::_ids)};
    return table;
}

std::string SplitData::prefixIf(bool flag) const { return flag && _ident ? *_ident + "/" : std::string(); }

std::string SplitData::getLevelPrefix(std::string_view levelIdent) const {
    return prefixIf(std::find(_levels.begin(), _levels.end(), levelIdent) != _levels.end());
}

std::string SplitData::getTutorialPrefix() const { return prefixIf(_tutorial); }

std::string SplitData::getAdPrefix() const { return prefixIf(_ad); }

void SplitData::build(ModelAccessLevel::Key, std::string groupKey, SystemData*) { _ident = std::move(groupKey); }

} // namespace wsp
