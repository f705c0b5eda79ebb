/*
 * Runs the quests tab through two flows that both end with the book closing. Paying: a tapped row
 * goes to onItemClick, which checks the stars and starts their flight; the viewer's landing event
 * leads to onStarsLanded, which after a delay hands the quest in _payingQuest to the quests
 * controller. Completed chapter: the viewer's gift event leads to onGiftFlyComplete, which opens
 * the reward window, and finishChapter closes up. The book's buttons are locked at the start of
 * either flow and released near its end, and setViewerData refills the list and header at a
 * showing and after a payment.
 */
#include "map/windows/organizer/OrganaizerQuestsTabController.h"

#include "core/ApplicationServices.h"
#include "core/CheatKeySystem.h"
#include "core/IVideoAdController.h"
#include "core/Logger.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/sound/SoundManager.h"
#include "map/ChapterPrototype.h"
#include "map/ICustomBackgroundsController.h"
#include "map/IQuestsController.h"
#include "map/IStarsComponentViewer.h"
#include "map/MapModuleUserData.h"
#include "map/MapQuestPrototype.h"
#include "map/QuestState.h"
#include "map/QuestsData.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "map/windows/organizer/OrganizerComponentController.h"
#include "map/windows/organizer/OrganizerQuestsTabViewer.h"
#include "platform/anim/Tween.h"

namespace wsp {

OrganaizerQuestsTabController::OrganaizerQuestsTabController(OrganizerQuestsTabViewer& viewer, IBaseController* parent)
    : BaseComponentController(viewer, parent), _viewer(viewer), _book(dynamic_cast<OrganizerComponentController*>(parent)) {
    if (_book != nullptr) {
        _viewer.setGiftBursts(_book->giftBursts());
        _viewer.setRandom(_book->organizerServices().random);
    }
}

// Clears the flag that the viewer, cheat and reward window handlers test before using this, in
// case one is called after the tab is gone.
OrganaizerQuestsTabController::~OrganaizerQuestsTabController() { *_alive = false; }

void OrganaizerQuestsTabController::stopListening(const char* type, ListenerId& id) {
    // The type must be the one the id was registered under. An id of 0 means no listener, so the
    // call can be repeated freely.
    if (id != 0) _viewer.removeEventListener(type, id);
    id = 0;
}

void OrganaizerQuestsTabController::pre_component_show(const Value& params) {
    BaseComponentController::pre_component_show(params);
    _chapterFinished = false;
    // Dropped in both cases: an ordinary showing must not react to a gift, and a second chapter
    // showing must not react twice.
    stopListening(OrganizerQuestsTabViewer::GIFT_FLY_COMPLETE, _giftFlyListener);
    if (params.contains("completedChapter")) {
        _viewer.setCompleteChapter(true);
        if (_book != nullptr) _book->setBtnsTouchable(false);
        std::weak_ptr<bool> alive = _alive;
        _giftFlyListener = _viewer.addEventListener(OrganizerQuestsTabViewer::GIFT_FLY_COMPLETE, [this, alive](const Event& e) {
            if (auto a = alive.lock(); a && *a) onGiftFlyComplete(e.data());
        });
    } else {
        _viewer.setCompleteChapter(false);
    }
    if (_book != nullptr && _book->organizerServices().questsController != nullptr) _book->organizerServices().questsController->setNewQuestsSeen();
    setViewerData();
}

std::shared_ptr<const ChapterPrototype> OrganaizerQuestsTabController::headerChapter() const {
    if (_book == nullptr) return nullptr;
    const auto& s = _book->organizerServices();
    // This check comes first, so without chapters in the quests data even a completed chapter
    // passed in the parameters gives no header.
    if (s.quests == nullptr || s.quests->m_chapters().empty()) return nullptr;
    // A book opened for a completed chapter shows that chapter filling up, whatever the profile
    // has moved on to.
    const Value& completed = additionalControllerParams["completedChapter"];
    if (completed.isObject()) {
        const std::string ident = completed["ident"].asString();
        if (auto chapter = s.quests->getChapterByIdent(ident)) return chapter;
        auto written = std::make_shared<ChapterPrototype>();
        written->readExternal(completed);
        return written;
    }
    if (s.user == nullptr || !s.user->m_currentChapter()) return nullptr;
    return s.quests->getChapterByIdent(*s.user->m_currentChapter());
}

void OrganaizerQuestsTabController::setViewerData() {
    if (_book == nullptr) return;
    const auto& s = _book->organizerServices();
    std::vector<std::shared_ptr<UserQuestData>> list;
    if (s.user != nullptr) {
        for (const auto& quest : s.user->getQuestsCollection().m_userQuests()) {
            if (quest && quest->m_state().value_or("") == QuestState::UNCOMPLETED) list.push_back(quest);
        }
    }
    // A chapter of five quests with two completed gives the header 2 and 5; with no user the count
    // stays 0. When no chapter is found, initHeader is not called.
    if (auto chapter = headerChapter()) {
        int completed = 0;
        if (s.user != nullptr) {
            for (const auto& ident : chapter->m_quests()) {
                if (s.user->getQuestsCollection().checkIsCompleted(ident)) ++completed;
            }
        }
        _viewer.initHeader(chapter, completed, static_cast<int>(chapter->m_quests().size()));
    } else if (s.user != nullptr && s.user->m_currentChapter()) {
        log("OrganaizerQuestsTabController", "the chapter", *s.user->m_currentChapter(), "is not in the quests data; the header stays");
    }
    _viewer.setNeedShowVideoAdQuest(s.videoAds != nullptr && s.videoAds->checkShowVideoAdButton(VIDEO_PLACEMENT));
    _viewer.setDataProvider(list);
}

void OrganaizerQuestsTabController::post_component_show() {
    BaseComponentController::post_component_show();
    std::weak_ptr<bool> alive = _alive;
    // The cheat is not unregistered by a hide; this flag is what silences it then.
    _shown = true;
    // A later book's tab takes the word over; a release build's system registers nothing.
    if (CheatKeySystem* cheats = services() != nullptr ? services()->cheats : nullptr) {
        cheats->registerCheat(BAR_TRAIL_WORD, [this, alive] {
            if (auto a = alive.lock(); a && *a && _shown) _viewer.playBarTrail();
        });
    }
    // Old listeners go first, since a repeated showing would otherwise handle one tap twice.
    stopListening(OrganizerQuestsTabViewer::ITEM_CLICK, _itemListener);
    stopListening(OrganizerQuestsTabViewer::EVENT_GIFT_CLICKED, _giftClickListener);
    _itemListener = _viewer.addEventListener(OrganizerQuestsTabViewer::ITEM_CLICK, [this, alive](const Event& e) {
        if (auto a = alive.lock(); a && *a) onItemClick(e.data());
    });
    _giftClickListener = _viewer.addEventListener(OrganizerQuestsTabViewer::EVENT_GIFT_CLICKED, [this, alive](const Event&) {
        if (auto a = alive.lock(); a && *a && _book != nullptr) _book->sendConversionEvent("giftClick");
    });
}

// The stars listener is left alone here; onStarsLanded removes it itself at the end of the
// payment.
void OrganaizerQuestsTabController::component_hide() {
    BaseComponentController::component_hide();
    _shown = false;
    stopListening(OrganizerQuestsTabViewer::ITEM_CLICK, _itemListener);
}

void OrganaizerQuestsTabController::onItemClick(const Value& data) {
    if (!data.isNumber() || data.asNumber() < 0) return;
    std::shared_ptr<UserQuestData> quest = _viewer.rowQuest(static_cast<std::size_t>(data.asNumber()));
    if (!quest || _book == nullptr) return;
    const auto& s = _book->organizerServices();
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // The advert row costs nothing: the book is hidden, the video requested, and no quest is
    // marked as being paid.
    if (quest->isFakeForVideoAd()) {
        if (manager != nullptr) manager->hide(OrganizerComponentController::COMPONENT_NAME);
        if (s.videoAds != nullptr) s.videoAds->requestShowVideo(VIDEO_PLACEMENT);
        return;
    }
    _payingQuest = quest;
    if (s.backgrounds != nullptr) s.backgrounds->handleQuestTriggered(quest->m_ident().value_or(""));
    // A quest without a prototype costs 0 and so passes the check below even with no stars held.
    const int price = quest->m_proto() ? static_cast<int>(quest->m_proto()->m_stars()) : 0;
    const std::int64_t held = s.user != nullptr ? s.user->coinValue() : 0;
    if (held < price) {
        _payingQuest.reset();
        if (manager != nullptr) {
            manager->show(MORE_STARS);
            manager->hide(OrganizerComponentController::COMPONENT_NAME);
        }
        return;
    }
    auto* stars = manager != nullptr ? dynamic_cast<IStarsComponentViewer*>(manager->takeComponent(OrganizerComponentController::STARS).get())
                                     : nullptr;
    // The flight starts at the middle of the counter's star: bounds at x 100 and 40 wide give 120.
    // Without a counter it starts at (0, 0).
    Point from{0, 0};
    if (stars != nullptr) {
        const Rectangle b = stars->getStarGlobalBounds();
        from = Point{b.x + b.width / 2, b.y + b.height / 2};
    }
    // Left over from a payment whose stars never landed, an old listener would make onStarsLanded
    // run twice.
    stopListening(OrganizerQuestsTabViewer::EVENT_STARS_ANIMATION_ENDED, _starsListener);
    std::weak_ptr<bool> alive = _alive;
    _starsListener = _viewer.addEventListener(OrganizerQuestsTabViewer::EVENT_STARS_ANIMATION_ENDED, [this, alive](const Event&) {
        if (auto a = alive.lock(); a && *a) onStarsLanded();
    });
    _book->tryTriggerRatingComponent(*quest);
    _book->setBtnsTouchable(false);
    if (services() != nullptr && services()->sound != nullptr) services()->sound->playSound("star_use");
    const double delay = _viewer.startQuestCompleteAnimation(from, quest);
    // The counter shows what is left from the flight's start; the stars go at the scenario's end.
    const int left = held - price;
    // With 5 stars held and a price of 3 the counter shows 2. The counter is looked up when this
    // runs, not when it is made, because the delay lies between and it may be gone by then.
    auto fake = [manager, left] {
        if (auto* counter = manager != nullptr ? dynamic_cast<IStarsComponentViewer*>(
                                                     manager->takeComponent(OrganizerComponentController::STARS).get())
                                               : nullptr) {
            counter->setFakeStarsValue(left);
        }
    };
    if (delay > 0) {
        doDelay(fake, delay);
    } else {
        fake();
    }
}

void OrganaizerQuestsTabController::onStarsLanded() {
    if (_book == nullptr) return;
    _book->showDisappearAnimation();
    // The outer delay is 0.433 s and the inner one 0.29 s more, so the book hides about 0.723 s
    // after the landing, when the quest has already been handed over.
    doDelay([this] {
        ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
        doDelay([manager] {
            if (manager != nullptr) manager->hide(OrganizerComponentController::COMPONENT_NAME);
        }, HIDE_DELAY);
        stopListening(OrganizerQuestsTabViewer::EVENT_STARS_ANIMATION_ENDED, _starsListener);
        std::shared_ptr<UserQuestData> quest = std::move(_payingQuest);
        const auto& s = _book->organizerServices();
        if (quest && s.questsController != nullptr) s.questsController->beginQuestCompletionProcess(quest);
        _book->setBtnsTouchable(true);
        // Refreshed after the hand-over, so that a state changed there is already in the list.
        setViewerData();
    }, HIDE_AFTER_LANDING);
}

void OrganaizerQuestsTabController::onGiftFlyComplete(const Value& reward) {
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    // Without a reward or a manager no window can be opened that would call back, so the chapter
    // is finished directly.
    if (!reward.isObject() || manager == nullptr) {
        if (!reward.isObject()) log("OrganaizerQuestsTabController", "the completed chapter has no reward");
        finishChapter();
        return;
    }
    // A cash panel opened here starts at alpha 0 so that the tween below fades it in; one already
    // open keeps its alpha until that tween.
    if (!manager->isOpened(CASH)) {
        manager->show(CASH);
        if (auto cash = manager->takeComponent(CASH)) cash->setAlpha(0);
    }
    if (auto cash = manager->takeComponent(CASH)) {
        if (Tween* in = doTween(cash, 0.3)) in->animate("alpha", 1);
    }
    std::weak_ptr<bool> alive = _alive;
    Value params = Value::object({{"rewards", Value::array({reward})}, {"saveProcessType", "take_save_and_show_after_fly"}});
    // Closing up waits for the reward window to call back; that may come after the tab is gone,
    // hence the check.
    params.set("callback", Value::Callable([this, alive](const Value::Array&) {
                   if (auto a = alive.lock(); a && *a) finishChapter();
                   return Value();
               }));
    manager->show(TAKE_REWARD, std::move(params));
}

void OrganaizerQuestsTabController::finishChapter() {
    if (_chapterFinished) return;
    // Set before anything else runs, so a callback that leads back here does nothing the second
    // time.
    _chapterFinished = true;
    const Value callback = additionalControllerParams["chapterRewardCallback"];
    ComponentManager* manager = services() != nullptr ? services()->componentManager : nullptr;
    if (manager != nullptr) manager->hide(CASH);
    if (callback.isCallable()) callback.call();
    if (_book != nullptr) {
        _book->setBtnsTouchable(true);
        _book->close();
    }
}

} // namespace wsp
