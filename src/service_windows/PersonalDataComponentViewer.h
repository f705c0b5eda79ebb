#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class TextField;

// The personal data window's display ("component_personal_data"): the install's user id, game
// version and content version, each after its label, and the terms, privacy, delete and close
// buttons. A text part the layout lacks is skipped.
class PersonalDataComponentViewer : public BaseComponentViewer {
public:
    explicit PersonalDataComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void updateText(const std::string& userId, const std::string& gameVersion, const std::string& contentVersion);

    const std::shared_ptr<Button>& termsOfUseButton() const { return _termsOfUseButton; }
    const std::shared_ptr<Button>& privacyPolicyButton() const { return _privacyPolicyButton; }
    const std::shared_ptr<Button>& deleteButton() const { return _deleteButton; }
    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<TextField>& idText() const { return _ID; }
    const std::shared_ptr<TextField>& gameVersionText() const { return _gameVersion; }
    const std::shared_ptr<TextField>& contentVersionText() const { return _contentVersion; }
    std::string_view logName() const override { return "PersonalDataComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string text(const char* key) const;

    std::shared_ptr<Button> _termsOfUseButton, _privacyPolicyButton, _deleteButton, _closeButton;
    std::shared_ptr<TextField> _ID, _gameVersion, _contentVersion;
};

} // namespace wsp
