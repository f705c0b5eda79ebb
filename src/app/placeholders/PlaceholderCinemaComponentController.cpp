/*
 * Drives the scenario overlay by setting letterbox, black cover and centre text on its viewer.
 * Both public text calls go through showText(), which keeps one pending end in _textEnd, so the
 * latest text alone decides when the screen clears. hideWithAnim() fades the viewer and then has
 * the component manager hide it.
 */
#include "app/placeholders/PlaceholderCinemaComponentController.h"

#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/ApplicationServices.h"
#include "core/components/ComponentManager.h"
#include "map/CustomComponentNames.h"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tween.h"
#include "platform/localization/ILocalization.h"

namespace wsp {

PlaceholderCinemaComponentController::PlaceholderCinemaComponentController(PlaceholderStoryWindowViewer& viewer,
                                                                           IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer) {}

void PlaceholderCinemaComponentController::post_component_show() {
    BaseComponentController::post_component_show();
    _viewer.setLetterbox(true);
}

// Without a localization the key itself is shown.
std::string PlaceholderCinemaComponentController::localized(const std::string& key) const {
    const ILocalization* localization = services() != nullptr ? services()->localization() : nullptr;
    return localization != nullptr ? localization->getLocalizedText(key) : key;
}

void PlaceholderCinemaComponentController::showChapterText(const std::string& textKey, double seconds) {
    showText(textKey, seconds, false);
}

void PlaceholderCinemaComponentController::showTextOnBlack(const std::string& textKey, double seconds) {
    showText(textKey, seconds, true);
}

void PlaceholderCinemaComponentController::showText(const std::string& textKey, double seconds, bool black) {
    _viewer.setBlack(black);
    _viewer.setCentreText(localized(textKey));
    // A later text replaces this one and its end.
    if (services() != nullptr && services()->scheduler != nullptr) services()->scheduler->cancel(_textEnd);
    // Say a 5 s text is followed 2 s later by a 4 s one: the first end, due at 5 s, is cancelled
    // and the screen clears at 6 s. Negative seconds count as 0.
    _textEnd = doDelay(
        [this] {
            _viewer.setBlack(false);
            _viewer.setCentreText("");
        },
        seconds > 0 ? seconds : 0);
}

void PlaceholderCinemaComponentController::hideWithAnim() {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // A call while the overlay is not open does nothing.
    if (manager == nullptr || !manager->isOpened(CustomComponentNames::COMPONENT_CINEMA)) return;
    Tween* fade = doTween(_viewer.shared_from_this(), FADE_SECONDS);
    // When no tween is given, the overlay hides at once, without a fade.
    if (fade == nullptr) {
        manager->hide(CustomComponentNames::COMPONENT_CINEMA);
        return;
    }
    // The hide waits for the fade's end, and its callback holds the manager alone, not this
    // controller.
    fade->animate("alpha", 0).onComplete([manager] { manager->hide(CustomComponentNames::COMPONENT_CINEMA); });
}

} // namespace wsp
