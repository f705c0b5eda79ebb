/*
 * Plays a dialog replica by replica in the story window, moving on at each tap. Showing the
 * component looks the dialog up by the ident passed as its parameter and rewinds to the first
 * replica. A tap past the last one only asks the manager to hide the window; the close event is
 * sent from the manager's hide notification, so both ways of closing end in the same place.
 */
#include "app/placeholders/PlaceholderDialogComponentController.h"

#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "data/dialog/DialogCharacterStateProto.h"
#include "data/dialog/DialogProto.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "data/dialog/DialogReplicaProto.h"
#include "map/CustomComponentNames.h"
#include "platform/localization/ILocalization.h"

namespace wsp {

PlaceholderDialogComponentController::PlaceholderDialogComponentController(PlaceholderStoryWindowViewer& viewer,
                                                                           IBaseController* parent,
                                                                           const DialogPrototypesCollection* dialogs)
    : BaseComponentController(viewer, parent), _viewer(viewer), _dialogs(dialogs) {
    _tap = viewer.addEventListener(PlaceholderStoryWindowViewer::TAP, [this](const Event&) { next(); });
    // Heard once the window is down (not while it still counts as open), so the next step may
    // open the window again; also when something else closed it, so no scenario waits for ever.
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        _hidden = manager->addEventListener(ComponentManagerEvent::COMPONENT_HIDE, [this](const Event& e) {
            if (e.data()["name"].asString() == CustomComponentNames::COMPONENT_DIALOG) dispatchEventWith(DIALOG_CLOSE_EVENT);
        });
    }
}

// Both listeners capture this, so they must be gone before the object is. The component manager is
// looked up again here, not kept from construction.
PlaceholderDialogComponentController::~PlaceholderDialogComponentController() {
    component().removeEventListener(PlaceholderStoryWindowViewer::TAP, _tap);
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->removeEventListener(ComponentManagerEvent::COMPONENT_HIDE, _hidden);
    }
}

// The same controller can be shown repeatedly, so position, end flag and tapping are all reset;
// next() leaves the last two in their finished state.
void PlaceholderDialogComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    const std::string ident = additionalControllerParams.asString();
    _dialog = _dialogs != nullptr ? _dialogs->getDialogByIdent(ident) : nullptr;
    _replica = 0;
    _ended = false;
    _viewer.setTapEnabled(true);
    showReplica();
}

// Falls back to "..." with no speaker when the dialog, the index or the replica itself is missing.
// Taps keep working then, so a null replica in the middle can be passed.
void PlaceholderDialogComponentController::showReplica() {
    if (!_dialog || _replica >= _dialog->m_replicas().size() || !_dialog->m_replicas()[_replica]) {
        _viewer.setBoxText("", "...");
        return;
    }
    const auto& replica = *_dialog->m_replicas()[_replica];
    const ILocalization* localization = services() != nullptr ? services()->localization() : nullptr;
    auto text = [localization](const std::string& key) {
        return localization != nullptr ? localization->getLocalizedText(key) : key;
    };
    std::string speaker;
    // The last character listed counts as the speaker. An ident "anna" gives the key
    // "organizer_character_anna_name"; if the localization does not list that key, the box shows
    // plain "anna" instead of a key.
    if (!replica.m_characters().empty() && replica.m_characters().back()) {
        const std::string name = replica.m_characters().back()->m_characterIdent().value_or("");
        const std::string key = "organizer_character_" + name + "_name";
        bool known = false;
        if (localization != nullptr) {
            for (const std::string& k : localization->getKeys()) known = known || k == key;
        }
        speaker = known ? text(key) : name;
    }
    _viewer.setBoxText(speaker, text(_dialog->m_ident().value_or("") + "_" + replica.m_ident().value_or("")));
}

// With two replicas the first tap moves _replica from 0 to 1 and shows it; the second makes it 2,
// which ends the dialog. Without a dialog the first tap already ends it.
void PlaceholderDialogComponentController::next() {
    if (_ended) return;
    ++_replica;
    if (_dialog && _replica < _dialog->m_replicas().size()) {
        showReplica();
        return;
    }
    // Set before the hide, so further taps cannot ask for it again.
    _ended = true;
    _viewer.setTapEnabled(false);
    if (ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr) {
        manager->hide(CustomComponentNames::COMPONENT_DIALOG);
    }
}

} // namespace wsp
