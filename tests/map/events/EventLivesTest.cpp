// The event lives counter and the event get-lives window on an entered event map.
#include <gtest/gtest.h>

#include "data/LiveData.h"
#include "map/events/GetMoreLivesEventComponentController.h"
#include "map/events/GetMoreLivesMapComponentViewer.h"
#include "map/events/EventMapWindowsFixture.h"
#include "map/events/MapEventLivesComponentController.h"
#include "map/events/MapEventLivesComponentViewer.h"
#include "platform/display/Image.h"
#include "platform/localization/ILocalization.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

constexpr const char* COUNTER = "component_event_lives";
constexpr const char* GET_LIVES = "component_event_get_lives";

// An entered map event of three lives at most, one back every minute, a refill for 50 cash; the
// lives come back on the fixture's clock from `due` on, one a minute.
struct LivesMap {
    explicit LivesMap(int lives) {
        event = w.event(w.prototype("shoe_event_1", "shoe_event", "map", 3,
                                    R"({"livesStarting": 3, "livesMax": 3, "liveRechargeMs": 60000, "livesPrice": 50})"));
        event->m_lives().m_value(EventWindows::key(), lives);
        w.user.enteredMapEvent = event;
        w.events.nextLife = [this](EventData& e) {
            LiveData& l = e.m_lives();
            const double now = w.time * 1000;
            while (l.getValue() < 3 && now >= due) {
                l.increment(EventWindows::key(), 1);
                due += 60000;
            }
            return l.getValue() < 3 ? due - now : 0.0;
        };
    }
    std::shared_ptr<MapEventLivesComponentViewer> counter() { return w.viewer<MapEventLivesComponentViewer>(COUNTER); }
    std::shared_ptr<MapEventLivesComponentController> logic() { return w.controller<MapEventLivesComponentController>(COUNTER); }
    std::string text(const std::string& key) { return w.manager.localizator()->getLocalizedText(key); }

    EventWindows w;
    std::shared_ptr<EventData> event;
    double due = 1500;
};

TEST(EventLivesCounter, FullLivesShowFullWithoutBuySignTouchesOrRefresh) {
    LivesMap m(3);
    m.w.manager.show(COUNTER);
    m.w.tick();
    auto v = m.counter();
    EXPECT_EQ(v->livesText()->text(), "3");
    EXPECT_EQ(v->timerText()->text(), m.text("general_text_lives_full"));
    EXPECT_FALSE(v->buySign()->visible());
    EXPECT_FALSE(v->touchable());
    EXPECT_FALSE(m.logic()->refreshPending());
    m.w.run(3);
    EXPECT_EQ(m.w.events.liveAsks, 0);
}

// The number goes up at once when a life comes back and the timer counts to the next one; the
// last one turns the counter full and stops the refreshing.
TEST(EventLivesCounter, ALifeRechargedWhileShownAndTheLastOneStopsTheChain) {
    LivesMap m(1);
    m.w.manager.show(COUNTER);
    m.w.tick();
    auto v = m.counter();
    EXPECT_EQ(v->livesText()->text(), "1");
    EXPECT_EQ(v->timerText()->text(), "00:01");
    EXPECT_TRUE(v->buySign()->visible());
    EXPECT_TRUE(v->touchable());
    m.w.run(2.5);
    EXPECT_EQ(v->livesText()->text(), "2");
    EXPECT_EQ(v->timerText()->text(), "00:59");
    // The next life arrives from elsewhere (a save read back, a grant): refreshed at once.
    m.due = 0;
    m.event->m_lives().increment(EventWindows::key(), 1);
    EXPECT_EQ(v->livesText()->text(), "3");
    EXPECT_EQ(v->timerText()->text(), m.text("general_text_lives_full"));
    EXPECT_FALSE(m.logic()->refreshPending());
    const int asks = m.w.events.liveAsks;
    m.w.run(3);
    EXPECT_EQ(m.w.events.liveAsks, asks);
}

// However often the counter is shown again or lives arrive, one refresh a second.
TEST(EventLivesCounter, ShowsAndArrivalsNeverAddASecondChain) {
    LivesMap m(0);
    m.due = 1e9;
    for (int i = 0; i < 5; ++i) {
        m.w.manager.show(COUNTER);
        m.w.tick();
        m.w.manager.hide(COUNTER);
        m.w.tick();
    }
    m.w.manager.show(COUNTER);
    m.w.tick();
    EXPECT_EQ(m.w.events.liveAsks, 6);
    for (int i = 0; i < 2; ++i) {
        m.event->m_lives().increment(EventWindows::key(), 1);
        m.event->m_lives().increment(EventWindows::key(), -1);
    }
    EXPECT_EQ(m.w.events.liveAsks, 10);
    m.w.run(3.5);
    EXPECT_EQ(m.w.events.liveAsks, 13);
}

// A tap on the counter opens the get-lives window; buying with enough cash takes "livesPrice",
// fills the event lives with their timer cleared, saves, flies five hearts to the counter's heart
// and closes the window 1.4 s after they start.
TEST(EventGetLivesWindow, ABuyWithEnoughCashRefillsTheEventLives) {
    LivesMap m(0);
    m.w.manager.show(COUNTER);
    m.w.tick();
    m.event->m_lives().setLastLifeTimer(EventWindows::key(), 12345);
    auto counter = m.counter();
    m.w.tap(*counter->livesText());
    m.w.tick();
    ASSERT_TRUE(m.w.manager.isOpened(GET_LIVES));
    EXPECT_TRUE(counter->blocked);
    EXPECT_FALSE(counter->touchable());
    auto v = m.w.viewer<GetMoreLivesMapComponentViewer>(GET_LIVES);
    EXPECT_EQ(v->priceText()->text(), "50");
    EXPECT_FALSE(v->videoButton());
    EXPECT_FALSE(v->videoMode());
    EXPECT_EQ(v->tweenGlobalPosition().x, counter->heartGlobalPosition().x);
    EXPECT_EQ(v->tweenGlobalPosition().y, counter->heartGlobalPosition().y);

    const double cash = m.w.user.getCash().getValue();
    const int saves = m.w.saves;
    m.w.takeJournal();
    m.w.tap(*v->playButton());
    ASSERT_EQ(m.w.purchases.requests.size(), 1u);
    const PurchaseQueueElement& request = *m.w.purchases.requests[0];
    EXPECT_EQ(request.purchaseType, "event_lives");
    EXPECT_EQ(request.productCount, 3);
    EXPECT_EQ(request.price.currency, "cash");
    EXPECT_EQ(request.price.value, 50);
    EXPECT_EQ(m.w.user.getCash().getValue(), cash - 50);
    EXPECT_EQ(m.event->m_lives().getValue(), 3);
    EXPECT_EQ(m.event->m_lives().getLastLifeTimer(), 0);
    EXPECT_GT(m.w.saves, saves);
    EXPECT_EQ(counter->livesText()->text(), "3");
    EXPECT_EQ(v->flyingHearts().size(), v->picture()->visible() ? 5u : 0u);
    EXPECT_TRUE(v->visible());
    // A second tap in the same opening buys nothing.
    m.w.tap(*v->playButton());
    EXPECT_EQ(m.w.purchases.requests.size(), 1u);

    m.w.run(1.35);
    EXPECT_TRUE(m.w.manager.isOpened(GET_LIVES));
    m.w.run(0.1);
    EXPECT_FALSE(m.w.manager.isOpened(GET_LIVES));
    EXPECT_TRUE(v->flyingHearts().empty());
    EXPECT_FALSE(counter->blocked);
    EXPECT_FALSE(counter->touchable()) << "full lives take no touches";
}

// The count is the lives the refill adds; the price is the event's, whatever the player's lives.
TEST(EventGetLivesWindow, ThePurchaseCountIsTheLivesMissing) {
    for (const int lives : {0, 1, 2, 3}) {
        LivesMap m(lives);
        m.w.manager.show(GET_LIVES);
        m.w.tick();
        m.w.tap(*m.w.viewer<GetMoreLivesMapComponentViewer>(GET_LIVES)->playButton());
        ASSERT_EQ(m.w.purchases.requests.size(), 1u);
        EXPECT_EQ(m.w.purchases.requests[0]->productCount, 3 - lives);
        EXPECT_EQ(m.w.purchases.requests[0]->price.value, 50);
        EXPECT_EQ(m.event->m_lives().getValue(), 3);
    }
}

TEST(EventGetLivesWindow, APurchaseThatFailsClosesAtOnceAndChangesNothing) {
    LivesMap m(1);
    m.w.user.getCash().m_value(EventWindows::key(), 10);
    m.w.manager.show(GET_LIVES);
    m.w.tick();
    auto v = m.w.viewer<GetMoreLivesMapComponentViewer>(GET_LIVES);
    m.w.tap(*v->playButton());
    m.w.tick();
    EXPECT_FALSE(m.w.manager.isOpened(GET_LIVES));
    EXPECT_TRUE(v->visible());
    EXPECT_EQ(m.event->m_lives().getValue(), 1);
    EXPECT_EQ(m.w.user.getCash().getValue(), 10);
    EXPECT_EQ(m.w.saves, 0);
}

// Closing the get-lives window unblocks the counter, which takes touches again while lives are
// missing.
TEST(EventGetLivesWindow, TheCounterTakesTouchesAgainAfterAFailedBuy) {
    LivesMap m(1);
    m.w.user.getCash().m_value(EventWindows::key(), 10);
    m.w.manager.show(COUNTER);
    m.w.tick();
    auto counter = m.counter();
    m.w.tap(*counter->livesText());
    m.w.tick();
    ASSERT_TRUE(m.w.manager.isOpened(GET_LIVES));
    counter->setTouchable(true);
    EXPECT_FALSE(counter->touchable()) << "blocked while the window is open";
    m.w.tap(*m.w.viewer<GetMoreLivesMapComponentViewer>(GET_LIVES)->playButton());
    m.w.tick();
    EXPECT_FALSE(m.w.manager.isOpened(GET_LIVES));
    EXPECT_FALSE(counter->blocked);
    EXPECT_TRUE(counter->touchable());
}

// Both need an entered event: opened without one (a fault elsewhere) they close at once.
TEST(EventLivesWindows, WithoutAnEnteredEventBothCloseAtOnce) {
    LivesMap m(1);
    m.w.user.enteredMapEvent = nullptr;
    for (const char* key : {COUNTER, GET_LIVES}) {
        m.w.manager.show(key);
        m.w.tick(2);
        EXPECT_FALSE(m.w.manager.isOpened(key)) << key;
    }
    EXPECT_TRUE(m.w.logged("shown without an entered map event; closed"));
    EXPECT_EQ(m.w.events.liveAsks, 0);
    EXPECT_TRUE(m.w.purchases.requests.empty());
}

} // namespace
} // namespace wsp::test
