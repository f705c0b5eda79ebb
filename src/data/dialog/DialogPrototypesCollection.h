#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/dialog/DialogCharacterProto.h"
#include "data/dialog/DialogProto.h"

namespace wsp {

// The dialogs file: every dialog a scenario can show and the cast they show. Lookups give the
// first match in file order; an unknown ident gives none.
class DialogPrototypesCollection : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::DialogPrototypesCollection"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::vector<std::shared_ptr<DialogProto>>& m_dialogs() const { return _dialogs; }
    const std::vector<std::shared_ptr<DialogCharacterProto>>& m_characters() const { return _characters; }
    std::shared_ptr<DialogProto> getDialogByIdent(std::string_view ident) const;
    std::shared_ptr<DialogCharacterProto> getCharacterByIdent(std::string_view ident) const;
    // The clip of the character's emotion; none when either is unknown.
    std::optional<std::string> getCharacterImageIdent(std::string_view character, std::string_view emotion) const;

private:
    std::vector<std::shared_ptr<DialogProto>> _dialogs;
    std::vector<std::shared_ptr<DialogCharacterProto>> _characters;
};

} // namespace wsp
