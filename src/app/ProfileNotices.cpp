/*
 * Looks up a notice's title and text, prints them, and then tries to show them as a one-button
 * dialog.
 */
#include "app/ProfileNotices.h"

#include <cstdio>

#include "core/localization/DefaultLocalization.h"
#include "platform/files/Files.h"
#include "platform/native/Alert.h"
#include "platform/native/DialogService.h"

namespace wsp {

ProfileNotices::ProfileNotices(DialogService* dialogs, std::filesystem::path strings, std::string locale)
    : _dialogs(dialogs), _strings(std::move(strings)), _locale(std::move(locale)) {}

ProfileNotices::~ProfileNotices() = default;

std::string ProfileNotices::text(const std::string& key, const Value::Array& values) {
    if (!_texts) {
        Value table = Value::object();
        // A missing or malformed file leaves an empty table instead of an error, and that table is
        // kept, so later notices do not try the file again.
        try {
            table = Value::parseJson(Files::readText(_strings));
        } catch (const std::exception&) {
            table = Value::object();
        }
        _texts = std::make_unique<DefaultLocalization>(std::move(table), _locale);
    }
    return _texts->getLocalizedText(key, values);
}

std::shared_ptr<Alert> ProfileNotices::show(const std::string& titleKey, const std::string& textKey,
                                            const Value::Array& values) {
    const std::string title = text(titleKey), message = text(textKey, values);
    // Printed before the dialog check, so the line appears whether or not a dialog can; the flush
    // lets a reader on a pipe see it at once.
    std::printf("notice: %s: %s\n", title.c_str(), message.c_str());
    std::fflush(stdout);
    if (_dialogs == nullptr || !_dialogs->supported()) return nullptr;
    std::shared_ptr<Alert> alert = _dialogs->showAlert(title, message, {text(OK)}, true);
    // Held until this object goes.
    if (alert) _shown.push_back(alert);
    return alert;
}

} // namespace wsp
