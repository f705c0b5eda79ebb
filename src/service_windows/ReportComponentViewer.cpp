/*
 * Shows the report window and lays two live text inputs over it. The inputs are children of the
 * stage, not of the layout, so placeFields copies the bounds of the layout's text areas onto them,
 * and hide() has to take them off again. show() captures the hint texts,
 * createComputerInputTextField builds or refills the inputs, and hide() restores the hints. The
 * report text alone decides whether the submit or the wait button is visible.
 */
#include "service_windows/ReportComponentViewer.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/assets/AssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "platform/display/Stage.h"
#include "platform/layout/LayoutBindings.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/text/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

// Covers a viewer destroyed without hide(): the stage would otherwise keep the inputs, with
// handlers that point into this object.
ReportComponentViewer::~ReportComponentViewer() {
    stopListening();
    if (_mailInput) _mailInput->removeFromParent();
    if (_reportInput) _reportInput->removeFromParent();
}

void ReportComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_submitButton", _submitButton);
    bindings.bind("_waitButton", _waitButton);
    bindings.bind("_headerTf", _headerTf);
    bindings.bind("_auxTf", _auxTf);
    bindings.bind("_infoMailTF", _infoMailTF);
    bindings.bind("_infoTF", _infoTF);
    bindings.bind("_userMailTF", _userMailTF);
    bindings.bind("_userTF", _userTF);
}

// Without a localization the key itself is displayed.
std::string ReportComponentViewer::text(const char* key) const {
    ILocalization* texts = _services != nullptr ? _services->localization() : nullptr;
    return texts != nullptr ? texts->getLocalizedText(key) : std::string(key);
}

void ReportComponentViewer::show() {
    BaseComponentViewer::show();
    // hide() puts these texts back, so a later show() reads the real hints and not the blanks left
    // by typing.
    _mailHint = _infoMailTF ? _infoMailTF->text() : std::string();
    _reportHint = _infoTF ? _infoTF->text() : std::string();
    if (_userMailTF) _userMailTF->setText("");
    if (_userTF) _userTF->setText("");
    // The callback only selects the wording here; the viewer does not call it.
    const bool feedback = feedbackCallback.isCallable();
    if (_headerTf) _headerTf->setText(text(feedback ? "leave_feedback" : "bug_report_title"));
    if (_auxTf) _auxTf->setText(text(feedback ? "leave_feedback_description" : "bug_report_subtitle"));
    if (_waitButton) _waitButton->setTouchable(false);
}

void ReportComponentViewer::createComputerInputTextField(const std::string& mail, const std::string& report) {
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (stage == nullptr) return;
    // The inputs are made once and reused, so later showings keep the font found the first time.
    // Their size of 1 by 1 lasts only until placeFields runs.
    if (!_mailInput) {
        BitmapFontPtr font = _assetManager != nullptr ? _assetManager->core().getFont(FONT) : nullptr;
        // The run's own font stands under the layouts' name; it is this one in the launcher.
        if (!font && _assetManager != nullptr) font = _assetManager->core().getFont(FALLBACK_FONT);
        _mailInput = std::make_shared<TextInput>(1, 1, font, FONT_SIZE, TEXT_COLOR);
        _reportInput = std::make_shared<TextInput>(1, 1, font, FONT_SIZE, TEXT_COLOR);
    }
    // Old listeners go before the texts are set, so refilling runs none of these handlers and
    // repeated calls do not pile them up.
    stopListening();
    _mailInput->setText(mail);
    _reportInput->setText(report);
    // A restored text would otherwise be drawn together with the hint.
    if (!mail.empty() && _infoMailTF) _infoMailTF->setText("");
    if (!report.empty() && _infoTF) _infoTF->setText("");
    placeFields();
    for (const auto& input : {_mailInput, _reportInput}) {
        input->setVisible(true);
        stage->addChild(input);
    }
    listenTo(_mailInput, _infoMailTF, _mailHint);
    listenTo(_reportInput, _infoTF, _reportHint);
    // Only the report input is watched for changes, because the mail may stay empty without
    // holding back the submit button.
    _reportListeners.emplace_back(TextInput::CHANGE, _reportInput->addEventListener(TextInput::CHANGE, [this](const Event&) {
        updateButtons();
        dispatchEventWith(MESSAGE_CHANGED);
    }));
    // No change handler was attached during the refill, so the buttons are matched to the restored
    // text here.
    updateButtons();
}

void ReportComponentViewer::listenTo(const std::shared_ptr<TextInput>& input, const std::shared_ptr<TextField>& hint,
                                     const std::string& hintText) {
    // Each id is filed under the input it was registered on, which is where stopListening will
    // remove it.
    auto& listeners = input == _mailInput ? _mailListeners : _reportListeners;
    TextInput* field = input.get();
    TextField* hintField = hint.get();
    listeners.emplace_back(TextInput::FOCUS_IN, input->addEventListener(TextInput::FOCUS_IN, [hintField](const Event&) {
        if (hintField != nullptr) hintField->setText("");
    }));
    // The hint returns only if the field was left empty. Its text is copied into the handler,
    // since the hint field itself is blank by then.
    listeners.emplace_back(TextInput::FOCUS_OUT, input->addEventListener(TextInput::FOCUS_OUT, [field, hintField, hintText](const Event&) {
        if (hintField != nullptr && field->length() == 0) hintField->setText(hintText);
    }));
}

void ReportComponentViewer::placeFields() {
    Stage* stage = _services != nullptr ? _services->stage : nullptr;
    if (stage == nullptr || !_mailInput) return;
    // The areas stand where the anchors put them only once the layout has been laid out.
    if (_layout) _layout->validate();
    auto place = [stage](TextInput& input, const std::shared_ptr<TextField>& area) {
        if (!area) return;
        // Bounds are taken in the stage's coordinates because the inputs are the stage's children.
        const Rectangle r = area->getBounds(stage);
        input.setPosition(r.x, r.y);
        // An area collapsed to 0 still gives an input of at least 1 by 1.
        input.setSize(std::max(1.0, r.width), std::max(1.0, r.height));
    };
    place(*_mailInput, _userMailTF);
    place(*_reportInput, _userTF);
}

// The layout does not move the inputs, so they are placed anew after the base class has handled
// the resize.
void ReportComponentViewer::stageResized() {
    BaseComponentViewer::stageResized();
    placeFields();
}

void ReportComponentViewer::setInputFieldsVisible(bool visible) {
    for (const auto& input : {_mailInput, _reportInput}) {
        if (!input) continue;
        input->setVisible(visible);
        // A hidden input must not keep the focus, or typing would still go to it.
        if (!visible) input->clearFocus();
    }
}

std::string ReportComponentViewer::getUserMail() const { return _mailInput ? _mailInput->text() : std::string(); }
std::string ReportComponentViewer::getUserReport() const { return _reportInput ? _reportInput->text() : std::string(); }

void ReportComponentViewer::updateButtons() {
    // Any character counts as a message, even a single space.
    const bool message = !getUserReport().empty();
    if (_submitButton) _submitButton->setVisible(message);
    if (_waitButton) _waitButton->setVisible(!message);
}

void ReportComponentViewer::stopListening() {
    // The lists are filled only once both inputs exist, so an input that was never made is not
    // dereferenced.
    for (auto& [type, id] : _mailListeners) _mailInput->removeEventListener(type, id);
    for (auto& [type, id] : _reportListeners) _reportInput->removeEventListener(type, id);
    _mailListeners.clear();
    _reportListeners.clear();
}

void ReportComponentViewer::hide() {
    if (_infoMailTF) _infoMailTF->setText(_mailHint);
    if (_infoTF) _infoTF->setText(_reportHint);
    // Listeners go before the focus is cleared, so losing it runs no handler. The input objects
    // stay for the next showing.
    stopListening();
    for (const auto& input : {_mailInput, _reportInput}) {
        if (!input) continue;
        input->clearFocus();
        input->removeFromParent();
    }
    BaseComponentViewer::hide();
}

} // namespace wsp
