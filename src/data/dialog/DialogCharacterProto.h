#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/dialog/DialogEmotionProto.h"

namespace wsp {

// A character of the dialogs' cast, with one picture per emotion; its ident names its animation
// bundle ("dialogchar_" + ident) and its name text ("character_" + ident).
class DialogCharacterProto : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::DialogCharacterProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& ident() const { return _ident; }
    const std::vector<std::shared_ptr<DialogEmotionProto>>& emotions() const { return _emotions; }
    std::shared_ptr<DialogEmotionProto> getEmotionByIdent(std::string_view name) const;

private:
    std::optional<std::string> _ident;
    std::vector<std::shared_ptr<DialogEmotionProto>> _emotions;
};

} // namespace wsp
