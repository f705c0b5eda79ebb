#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/SerializableData.h"
#include "data/dialog/DialogCharacterStateProto.h"
#include "platform/geom/Point.h"

namespace wsp {

// One replica of a dialog: who stands where, an optional extra picture, quest popup or letter.
// Its text key is the dialog's ident, "_" and the replica's ident ("step_" when the file gives none).
class DialogReplicaProto : public SerializableData {
public:
    std::string_view fullClassName() const override { return "wsp::DialogReplicaProto"; }
    const SerializableFields& serializableFields() const override { return fields(); }
    static const SerializableFields& fields();

    const std::optional<std::string>& m_ident() const { return _ident; }
    const std::vector<std::shared_ptr<DialogCharacterStateProto>>& m_characters() const { return _characters; }
    bool m_hideTextField() const { return _hideTextField; }
    const std::optional<std::string>& m_additionalImage() const { return _additionalImage; }
    const Point& m_additionalImagePos() const { return _additionalImagePos; }
    const std::optional<std::string>& m_additionalImageAnchor() const { return _additionalImageAnchor; }
    const std::optional<std::string>& m_questNotificationIdent() const { return _questNotificationIdent; }
    const std::optional<std::string>& m_questNotificationPosition() const { return _questNotificationPosition; }
    const std::optional<std::string>& m_letterId() const { return _letterId; }
    const std::optional<std::string>& m_letterBg() const { return _letterBg; }
    const std::optional<std::string>& m_letterAvatar() const { return _letterAvatar; }

    // The first character state at that position, or none.
    std::shared_ptr<DialogCharacterStateProto> getCharacterAtPosition(std::string_view position) const;

private:
    std::optional<std::string> _ident = std::string("step_");
    std::vector<std::shared_ptr<DialogCharacterStateProto>> _characters;
    bool _hideTextField = false;
    std::optional<std::string> _additionalImage;
    Point _additionalImagePos;
    std::optional<std::string> _additionalImageAnchor;
    std::optional<std::string> _questNotificationIdent;
    std::optional<std::string> _questNotificationPosition;
    std::optional<std::string> _letterId;
    std::optional<std::string> _letterBg;
    std::optional<std::string> _letterAvatar;
};

} // namespace wsp
