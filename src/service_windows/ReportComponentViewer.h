#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;
class TextField;
class TextInput;

// The report window's display ("component_report"): the header and subtitle of its mode, the
// close and send buttons (and a wait button while there is no message), and two typing fields
// laid over the layout's e-mail and message areas. The fields stand on the stage above every
// window, as native fields stand above the game, and follow their areas when the stage changes
// size; they are made once and reused at every showing. A field's hint shows while it is empty
// and not focused.
class ReportComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* FONT = "MarvinRound";
    static constexpr const char* FALLBACK_FONT = "marvin_bitmap";
    static constexpr double FONT_SIZE = 20;
    static constexpr std::uint32_t TEXT_COLOR = 0xCD5B09;
    // The message field announces each edit under this name, so the controller need not know it.
    static constexpr const char* MESSAGE_CHANGED = "reportMessageChanged";

    explicit ReportComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~ReportComponentViewer() override;

    void show() override;
    void hide() override;
    void stageResized() override;

    // Puts the two fields on the stage holding the texts, then shows the buttons for them.
    void createComputerInputTextField(const std::string& mail, const std::string& report);
    void setInputFieldsVisible(bool visible);
    std::string getUserMail() const;
    std::string getUserReport() const;
    // The send button only with a message, the wait button only without.
    void updateButtons();

    // Set before the viewer shows: a callable selects the feedback texts.
    Value feedbackCallback;

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& submitButton() const { return _submitButton; }
    const std::shared_ptr<DisplayObject>& waitButton() const { return _waitButton; }
    const std::shared_ptr<TextInput>& inputMailField() const { return _mailInput; }
    const std::shared_ptr<TextInput>& inputReportField() const { return _reportInput; }
    const std::shared_ptr<TextField>& infoMailTF() const { return _infoMailTF; }
    const std::shared_ptr<TextField>& infoTF() const { return _infoTF; }
    const std::shared_ptr<TextField>& headerTf() const { return _headerTf; }
    std::string_view logName() const override { return "ReportComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    std::string text(const char* key) const;
    void placeFields();
    void listenTo(const std::shared_ptr<TextInput>& input, const std::shared_ptr<TextField>& hint, const std::string& hintText);
    void stopListening();

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _submitButton;
    std::shared_ptr<DisplayObject> _waitButton;
    std::shared_ptr<TextField> _headerTf, _auxTf, _infoMailTF, _infoTF, _userMailTF, _userTF;
    std::shared_ptr<TextInput> _mailInput, _reportInput;
    std::string _mailHint, _reportHint;
    std::vector<std::pair<std::string, ListenerId>> _mailListeners, _reportListeners;
};

} // namespace wsp
