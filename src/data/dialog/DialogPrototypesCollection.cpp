/*
 * Answers lookups over the loaded dialogs and their cast. Each search scans its list from the
 * front and skips null entries. The image lookup chains two of them, from character to emotion,
 * and ends in the clip's name.
 */
#include "data/dialog/DialogPrototypesCollection.h"

#include "core/model/SerializableFields.h"

namespace wsp {

const SerializableFields& DialogPrototypesCollection::fields() {
    using F = SerializableFields;
    static const SerializableFields table{F::readOnlyField("dialogs", &DialogPrototypesCollection::_dialogs),
                                          F::readOnlyField("characters", &DialogPrototypesCollection::_characters)};
    return table;
}

std::shared_ptr<DialogProto> DialogPrototypesCollection::getDialogByIdent(std::string_view ident) const {
    for (const auto& dialog : _dialogs) {
        // A dialog whose ident is unset is passed over, whatever ident is asked for.
        if (dialog && dialog->m_ident() == ident) return dialog;
    }
    return nullptr;
}

std::shared_ptr<DialogCharacterProto> DialogPrototypesCollection::getCharacterByIdent(std::string_view ident) const {
    for (const auto& character : _characters) {
        if (character && character->ident() == ident) return character;
    }
    return nullptr;
}

std::optional<std::string> DialogPrototypesCollection::getCharacterImageIdent(std::string_view character,
                                                                              std::string_view emotion) const {
    const auto found = getCharacterByIdent(character);
    if (!found) return std::nullopt;
    const auto picture = found->getEmotionByIdent(emotion);
    // None can also mean that the emotion exists but has no image set, so callers cannot tell this
    // from an unknown emotion.
    return picture ? picture->image() : std::nullopt;
}

} // namespace wsp
