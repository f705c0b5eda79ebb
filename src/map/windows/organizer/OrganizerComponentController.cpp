/*
 * Runs the book's life from opening to closing. An opening attaches the viewer's listeners,
 * schedules the HUD's removal, blocks touches on the stars and selects the first tab;
 * component_hide undoes this and forgets the tab, which the next opening relies on. Beside that
 * runs the rating prompt: arming only stores a mode, and either the map screen's event or close
 * later consumes it and shows the prompt. Services that are absent make the step that needs them
 * do nothing.
 */
#include "map/windows/organizer/OrganizerComponentController.h"

#include <algorithm>

#include "core/ApplicationServices.h"
#include "core/IStatisticController.h"
#include "core/IVideoAdController.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "store/sales/ISaleController.h"
#include "map/IStarsComponentViewer.h"
#include "map/MapModuleUserData.h"
#include "map/UserQuestData.h"
#include "map/windows/organizer/GiftParticleExplosion.h"
#include "map/windows/organizer/OrganizerComponentViewer.h"
#include "platform/anim/Scheduler.h"

namespace wsp {

namespace {

// Gives null when there are no services, so callers need just one check.
ComponentManager* managerOf(ApplicationServices* s) { return s != nullptr ? s->componentManager : nullptr; }

// The HUD the book takes away, in this order; the sale buttons of two types sit between.
constexpr const char* HUD_BEFORE_SALES[] = {"component_main_cash", "component_main_life", "component_main_setting_btn", "component_main_play",
                                            "component_wheel_of_fortune_button", "component_sale_button_type_real"};
// These are sale types, not component names; hideHud asks the sale controller for the button name
// of each.
constexpr const char* SALE_TYPES[] = {"thematic", "puzzle"};
constexpr const char* HUD_AFTER_SALES[] = {"component_sale_button_type_virtual", "component_events_panel", "component_video_ad_btn"};
// Shorter than the lists above on purpose of restoreHud's other steps: the video ad button returns
// only under its own condition, and the remaining map buttons are left to the showMapButtons
// callback.
constexpr const char* HUD_GIVEN_BACK[] = {"component_main_cash", "component_main_life", "component_main_setting_btn", "component_main_play",
                                          "component_events_panel"};

} // namespace

// The services argument is moved into _s, so the body must read _s. The base's _services is a
// different set, which supplies the scheduler and the loader. Without a scheduler no burst pool is
// made and giftBursts() returns null; without the atlas the pool exists but isn't initialised.
OrganizerComponentController::OrganizerComponentController(OrganizerComponentViewer& viewer, IBaseController* parent, Services services)
    : MultiplexComponentController(viewer, parent), _s(std::move(services)) {
    // The map screen outlives the book in the game; the token keeps a late event from a dead book.
    if (_s.mapScreen != nullptr) {
        std::weak_ptr<bool> alive = _alive;
        _s.mapScreen->addEventListener(TERMINATE_SCENARIO, [this, alive](const Event&) {
            if (auto a = alive.lock(); a && *a) tryShowRating();
        });
    }
    Scheduler* scheduler = _services != nullptr ? _services->scheduler : nullptr;
    IAssetLoader* loader = _services != nullptr ? _services->loader : nullptr;
    if (scheduler != nullptr) {
        _bursts = std::make_unique<GiftParticleExplosion>(*scheduler, _s.random);
        const auto atlas = loader != nullptr ? loader->getTextureAtlas("particles") : nullptr;
        if (atlas) {
            _bursts->init(*atlas);
        } else {
            log(*this, "no \"particles\" atlas: the gift shakes without sparkles");
        }
    }
}

// The flag turns false before any member is destroyed, so an event that arrives during the
// teardown is already ignored.
OrganizerComponentController::~OrganizerComponentController() { *_alive = false; }

OrganizerComponentViewer& OrganizerComponentController::viewer() const { return static_cast<OrganizerComponentViewer&>(_component); }

void OrganizerComponentController::pre_component_show(const Value& params) {
    MultiplexComponentController::pre_component_show(params);
    // Worked out again before each showing, because the ruler event may have come or gone since
    // the last one.
    viewer().setShowRuler(_s.user != nullptr && _s.user->rulerEvent != nullptr);
}

void OrganizerComponentController::post_component_show() {
    MultiplexComponentController::post_component_show();
    sendRecord("show");
    doDelay([this] { hideHud(); }, HIDE_HUD_DELAY);
    setStarsTouchable(false);
    // Clears the ids of an earlier showing first; overwriting them would leave the old listeners
    // attached with no way to remove them.
    stopListening();
    std::weak_ptr<bool> alive = _alive;
    _closeListener = viewer().addEventListener(OrganizerComponentViewer::CLOSE, [this, alive](const Event&) {
        if (auto a = alive.lock(); a && *a) close();
    });
    _switchListener = viewer().addEventListener(OrganizerComponentViewer::EVENT_SWITCH_TAB, [this, alive](const Event& e) {
        if (auto a = alive.lock(); a && *a) switchTab(e.data().asString());
    });
    // Comes last, when the listeners are in place. It takes effect only because component_hide
    // emptied _currentTab; otherwise switchTab would see the same key and return.
    switchTab(TABS[0]);
}

void OrganizerComponentController::component_hide() {
    MultiplexComponentController::component_hide();
    sendRecord("hide");
    restoreHud();
    stopListening();
    setStarsTouchable(true);
    // The tab has to be hidden before the reset, since its key is read from _currentTab.
    if (_currentTab) hideSubComponent(*_currentTab);
    _currentTab.reset();
}

void OrganizerComponentController::stopListening() {
    if (_closeListener != 0) viewer().removeEventListener(OrganizerComponentViewer::CLOSE, _closeListener);
    if (_switchListener != 0) viewer().removeEventListener(OrganizerComponentViewer::EVENT_SWITCH_TAB, _switchListener);
    _closeListener = _switchListener = 0;
}

// An unknown key is refused before anything is hidden, so the current tab stays open. An empty
// _currentTab equals no key, so the first call after an opening always gets past the first check.
void OrganizerComponentController::switchTab(const std::string& key) {
    if (_currentTab == key) return;
    if (std::find_if(TABS.begin(), TABS.end(), [&key](const char* tab) { return key == tab; }) == TABS.end()) {
        log(*this, "no tab", key);
        return;
    }
    if (_currentTab) hideSubComponent(*_currentTab);
    // Stored before the tab is shown, so a repeated request for the same tab during its opening
    // returns at once.
    _currentTab = key;
    showSubComponent(key, viewer().tabContainer());
    viewer().setSelectedTab(key);
}

void OrganizerComponentController::hideHud() {
    ComponentManager* manager = managerOf(_services);
    if (manager == nullptr) return;
    for (const char* key : HUD_BEFORE_SALES) manager->hide(key);
    if (_s.sales != nullptr) {
        for (const char* type : SALE_TYPES) {
            const std::optional<std::string> key = _s.sales->getBtnComponentNameByType(type);
            // A type may have no button at present, which shows as no name or an empty one.
            if (key && !key->empty()) manager->hide(*key);
        }
    }
    for (const char* key : HUD_AFTER_SALES) manager->hide(key);
    if (_s.journalButtonVisible) _s.journalButtonVisible(false);
}

void OrganizerComponentController::restoreHud() {
    ComponentManager* manager = managerOf(_services);
    if (manager == nullptr) return;
    for (const char* key : HUD_GIVEN_BACK) manager->show(key);
    // Asked at the moment of closing, so the button comes back only if an ad may be offered on the
    // map then.
    if (_s.videoAds != nullptr && _s.videoAds->checkShowVideoAdButton("map")) manager->show("component_video_ad_btn");
    if (_s.showMapButtons) _s.showMapButtons();
    if (_s.journalButtonVisible) _s.journalButtonVisible(true);
}

void OrganizerComponentController::setStarsTouchable(bool value) {
    ComponentManager* manager = managerOf(_services);
    if (manager == nullptr) return;
    // The cast gives null when the component isn't there or is of another kind, and the call is
    // then skipped.
    if (auto* stars = dynamic_cast<IStarsComponentViewer*>(manager->takeComponent(STARS).get())) stars->setTouchable(value);
}

void OrganizerComponentController::setBtnsTouchable(bool value) { viewer().setBtnsTouchable(value); }

void OrganizerComponentController::sendConversionEvent(const std::string& eventType) { sendRecord(eventType); }

// The int1 field tells whether the player is inside a map event: an opening there sends str2
// "show" with int1 1, and elsewhere int1 0.
void OrganizerComponentController::sendRecord(const std::string& action) {
    if (_s.statistics == nullptr) return;
    const bool inEvent = _s.user != nullptr && _s.user->enteredMapEvent != nullptr;
    _s.statistics->sendExtraEvent(Value::object(
        {{"event_type", "component"}, {"str1", COMPONENT_NAME}, {"str2", action}, {"str3", ""}, {"int1", inEvent ? 1 : 0}}));
}

// Arms the prompt only if every condition holds: ratings are in work, the stored flag isn't set,
// the quest is on the important list and the player has fewer coins than the limit. With a limit
// of 500, 499 coins arm it and 500 don't. Any earlier arming is dropped first, even one made after
// a level, so a quest that fails a check leaves nothing armed.
void OrganizerComponentController::tryTriggerRatingComponent(const UserQuestData& quest) {
    _ratingMode.reset();
    const RatingSettings settings = _s.rating ? _s.rating() : RatingSettings{};
    if (!settings.inWork) return;
    if (_s.storeFlag && _s.storeFlag(RATING_AFTER_QUEST)) return;
    const std::string ident = quest.m_ident().value_or("");
    if (std::find(settings.importantQuests.begin(), settings.importantQuests.end(), ident) == settings.importantQuests.end()) return;
    if (_s.user == nullptr || _s.user->coinValue() >= settings.divideCoinsValue) return;
    _ratingMode = RATING_AFTER_QUEST;
}

// True replaces whichever mode was armed, and false clears it, including one armed by a quest.
void OrganizerComponentController::needShowRatingComponentAfterClose(bool value) {
    if (value) {
        _ratingMode = RATING_AFTER_LEVEL;
    } else {
        _ratingMode.reset();
    }
}

void OrganizerComponentController::armRatingAfterClose(ComponentManager& manager) {
    if (auto* book = dynamic_cast<OrganizerComponentController*>(manager.takeController(COMPONENT_NAME).get())) {
        book->needShowRatingComponentAfterClose(true);
        return;
    }
    // The listener holds only the manager, which outlives every map screen and book.
    ComponentManager* m = &manager;
    // The id is known only after addEventListener returns, when the lambda has already been copied
    // in. Sharing it through a pointer lets the listener read the final value and remove itself.
    auto id = std::make_shared<ListenerId>(0);
    *id = manager.addEventListener(ComponentManagerEvent::COMPONENT_SHOW, [m, id](const Event& e) {
        // Other components opening in the meantime leave the listener waiting; the first opening
        // of the book uses it up, so later openings aren't armed by it.
        if (e.data()["name"].asString() != COMPONENT_NAME) return;
        m->removeEventListener(ComponentManagerEvent::COMPONENT_SHOW, *id);
        if (auto* book = dynamic_cast<OrganizerComponentController*>(m->takeController(COMPONENT_NAME).get())) {
            book->needShowRatingComponentAfterClose(true);
        }
    });
}

void OrganizerComponentController::tryShowRating() {
    if (!_ratingMode) return;
    // The mode is copied and cleared before the prompt is shown, so one arming gives at most one
    // prompt, whether the map's event or close gets here first.
    const std::string mode = *_ratingMode;
    _ratingMode.reset();
    if (ComponentManager* manager = managerOf(_services)) manager->show(RATING, Value(mode));
}

void OrganizerComponentController::close() {
    // A book opened for a completed chapter keeps its mode armed here, leaving the prompt to the
    // map screen's terminateScenario event.
    if (!openedForChapter()) tryShowRating();
    ComponentManager* manager = managerOf(_services);
    // The check makes a second close harmless once the book is no longer open.
    if (manager != nullptr && manager->isOpened(COMPONENT_NAME)) manager->hide(COMPONENT_NAME);
}

void OrganizerComponentController::showDisappearAnimation() { viewer().playDisappearAnimation(); }

} // namespace wsp
