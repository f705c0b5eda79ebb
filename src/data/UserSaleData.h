/*
 * Carries the state of one sale as plain values, with no logic that acts on them. Anyone may read,
 * but each setter asks for a ModelAccessLevel::Key, so only code that can supply one may write.
 * The setters store the value and do nothing else.
 */
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <string_view>

#include "core/model/SerializableData.h"

namespace wsp {

// One sale of the player: which sale, its background, when it started and when its cool-down
// ends. The store runs the sales; the profile only keeps these records.
class UserSaleData : public SerializableData {
public:
    UserSaleData();

    std::string_view fullClassName() const override { return "wsp::UserSaleData"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    // The text getters return references into the record, so a later setter call changes what the
    // caller sees. The optional may be empty and must be tested before it is dereferenced.
    const std::optional<std::string>& getSaleType() const { return _saleType; }
    const std::optional<std::string>& getSaleIdent() const { return _saleIdent; }
    const std::optional<std::string>& getBackgroundIdent() const { return _backgroundIdent; }
    double getStartSaleTime() const { return _startSaleTime; }
    double getFinishCoolDownTime() const { return _finishCoolDownTime; }

    // The text setters take their argument by value and move it in; passing std::nullopt clears
    // the field.
    void setSaleType(ModelAccessLevel::Key, std::optional<std::string> value) { _saleType = std::move(value); }
    void setSaleIdent(ModelAccessLevel::Key, std::optional<std::string> value) { _saleIdent = std::move(value); }
    void setBackgroundIdent(ModelAccessLevel::Key, std::optional<std::string> value) { _backgroundIdent = std::move(value); }
    // The two times are written independently and are not compared, so keeping the start before
    // the cool-down's end is up to the caller.
    void setStartSaleTime(ModelAccessLevel::Key, double value) { _startSaleTime = value; }
    void setFinishCoolDownTime(ModelAccessLevel::Key, double value) { _finishCoolDownTime = value; }

private:
    std::optional<std::string> _saleType;
    std::optional<std::string> _saleIdent;
    std::optional<std::string> _backgroundIdent;
    // Both times start at 0, so a new record has defined values before anything is loaded or set.
    double _startSaleTime = 0;
    double _finishCoolDownTime = 0;
};

} // namespace wsp
