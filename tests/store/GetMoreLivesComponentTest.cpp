// The ordinary get-lives window over a layout of plain quads: buying, the video offer's buy-button
// places and the hearts put back after a flight.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/BaseController.h"
#include "core/IPurchaseController.h"
#include "core/PurchaseQueueElement.h"
#include "core/components/ComponentFixture.h"
#include "data/BalancePrototype.h"
#include "data/UserData.h"
#include "platform/display/Image.h"
#include "platform/texture/Texture.h"
#include "platform/ui/Button.h"
#include "store/GetMoreLivesComponentController.h"
#include "store/GetMoreLivesComponentViewer.h"

namespace wsp::test {
namespace {

// Runs the get-lives window through a component manager, with a purchase double that answers
// inside the call and a JSON layout built as a string. A test sets lives, offer and purchase
// outcome on one harness, opens the window by key, fires the buy button and ticks time forward.
// The controller holds pointers to the harness's profile, balance and purchases, so a change made
// before an opening is what that opening sees. Lives, request counts and the save count can be
// checked right after a buy, while closing and the hearts' flight need ticks.
constexpr const char* KEY = "component_get_lives";

// Deriving from the access class gives tests the key that the model's setters demand, so they can
// write lives directly.
struct Writer : ModelAccessLevel {
    static Key key() { return modelKey(); }
};

// Stores each request and then runs exactly one of its callbacks before returning. A buy is
// therefore fully decided by the time the button event has been dispatched.
struct Purchases : BaseController, IPurchaseController {
    Purchases() : BaseController(nullptr) {}
    void checkPending() override {}
    void tryPurchaseSomething(std::shared_ptr<PurchaseQueueElement> element) override {
        requests.push_back(element);
        if (succeed) element->successCallback();
        else element->failCallback();
    }
    bool succeed = true;
    std::vector<std::shared_ptr<PurchaseQueueElement>> requests;
};

// Builds two sets of five hearts: the `_heartIcon_` quads that fly and the `heart` images of the
// row, both at x 40, 80 up to 200. The quads' opacity 0.5 and rotation 0.2 differ from plain
// defaults, so a restored layout value can be told from a reset one.
std::string layout(bool videoButton) {
    std::string hearts;
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) hearts += ",";
        hearts += R"({"type":"quad","name":"_heartIcon_)" + std::to_string(i) + R"(","params":{"x":)" + std::to_string(i * 40) +
                  R"(,"y":10,"width":30,"height":30,"alpha":0.5,"rotation":0.2}})";
    }
    std::string row;
    for (int i = 1; i <= 5; ++i) {
        if (i > 1) row += ",";
        row += R"({"type":"image","name":"heart)" + std::to_string(i) + R"(","params":{"texture":"icon_heart","x":)" +
               std::to_string(i * 40) + "}}";
    }
    // The trailing comma belongs to the fragment, so leaving the video button out still gives a
    // valid children array.
    const std::string video =
        videoButton ? R"({"type":"button","name":"_playVideoButton","params":{"y":380},"children":[{"type":"quad","name":"v","params":{"width":100,"height":40}}]},)"
                    : "";
    return R"({"layout":{"type":"sprite","name":"root","children":[)" + video +
           R"({"type":"button","name":"_buyButton","params":{"x":50,"y":300},"children":[{"type":"quad","name":"b","params":{"width":200,"height":60}}]},
              {"type":"button","name":"_closeButton","params":{"x":400},"children":[{"type":"quad","name":"c","params":{"width":40,"height":40}}]},
              {"type":"sprite","name":"hearts","params":{"x":100,"y":100},"children":[)" + row + R"(]},
              {"type":"sprite","name":"_itemContainer","params":{"x":100,"y":100},"children":[)" +
           hearts + "]}]}}";
}

// One registered window with its profile, price and doubles. The registered lambdas capture this
// object's address, so it has to stay where it was built while the manager is in use.
struct Window {
    explicit Window(bool videoButton = true) {
        f.loader.core().addTexture("icon_heart", full);
        f.loader.core().addTexture("icon_heart_empty", empty);
        f.addLayout(KEY, layout(videoButton));
        balance.readExternal(Value::parseJson(R"({"maxLives": 5, "maxLivesPrice": {"type": "money", "subtype": "cash", "value": 900}})"));
        // Two of five lives is the default start, so an ordinary buy asks for 5 - 2 = 3.
        user.getLives().m_value(Writer::key(), 2);
        f.registry.registeredComponents().insert_or_assign(
            KEY, std::make_shared<ComponentRegistryInfo>(
                     KEY,
                     [this](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                         GetMoreLivesComponentController::Services s;
                         s.user = &user;
                         s.balance = &balance;
                         s.purchases = &purchases;
                         s.saveUser = [this] { ++saves; };
                         // A fixed target for the flight. The buy test expects the tween position
                         // 360, 70, which is 60 right of and 50 below this point.
                         s.heartPosition = [] { return std::optional<Point>(Point{300, 20}); };
                         // Read when the controller asks, so a test may still change the flag
                         // between construction and opening.
                         s.videoOffered = [this] { return video; };
                         return std::make_shared<GetMoreLivesComponentController>(static_cast<GetMoreLivesComponentViewer&>(v), p, s);
                     },
                     [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                         return std::make_shared<GetMoreLivesComponentViewer>(a);
                     },
                     20005, 0, true));
        f.initManager();
    }
    // Looks the viewer up by key at each call; the cast yields null if the component is of another
    // type.
    std::shared_ptr<GetMoreLivesComponentViewer> view() {
        return std::dynamic_pointer_cast<GetMoreLivesComponentViewer>(f.manager.takeComponent(KEY));
    }
    void open() {
        f.manager.show(KEY);
        f.tick();
    }
    // Dispatches the event straight at the button instead of simulating a touch, so it gets
    // through even when the button is disabled.
    void buy() { view()->playButton()->dispatchEventWith(Button::TRIGGERED, true); }

    ComponentFixture f;
    TexturePtr full = Texture::withSize(30, 30);
    TexturePtr empty = Texture::withSize(20, 20); // told apart by size: the loader hands out its own handles
    BalancePrototype balance;
    UserData user;
    Purchases purchases;
    bool video = false;
    int saves = 0;
};

TEST(GetMoreLivesWindow, ABuyFillsTheLivesOnceAnOpeningAndClosesAfterTheFlight) {
    Window w;
    w.open();
    w.buy();
    // The first buy has already filled the lives but the window is still open for the flight, so
    // this second event must not add a request.
    w.buy();
    ASSERT_EQ(w.purchases.requests.size(), 1u) << "one request per opening";
    const PurchaseQueueElement& r = *w.purchases.requests[0];
    EXPECT_EQ(r.purchaseType, "lives");
    EXPECT_EQ(r.productCount, 3);
    EXPECT_EQ(r.price.value, 900);
    EXPECT_EQ(r.price.currency, "cash");
    // No tick has run yet: the lives are granted and saved in the success callback, not at the end
    // of the flight.
    EXPECT_EQ(w.user.getLives().getValue(), 5);
    EXPECT_EQ(w.saves, 1);
    EXPECT_EQ(w.view()->tweenGlobalPosition().x, 360);
    EXPECT_EQ(w.view()->tweenGlobalPosition().y, 70);
    // Brackets the closing moment: still open after 83 ticks, closed by 85.
    w.f.tick(83);
    EXPECT_TRUE(w.f.manager.isOpened(KEY));
    w.f.tick(2);
    EXPECT_FALSE(w.f.manager.isOpened(KEY));

    // The next opening takes a purchase again; a failed one closes at once.
    w.purchases.succeed = false;
    // The first purchase left the lives full, so one is taken away to make the next request ask
    // for 5 - 4 = 1.
    w.user.getLives().m_value(Writer::key(), 4);
    w.open();
    w.buy();
    w.f.tick();
    EXPECT_EQ(w.purchases.requests.size(), 2u);
    EXPECT_EQ(w.purchases.requests[1]->productCount, 1);
    EXPECT_FALSE(w.f.manager.isOpened(KEY));
    EXPECT_EQ(w.user.getLives().getValue(), 4);
}

// Full lives leave nothing to buy: the button is off, and a buy that still arrives (the lives
// filled while the window stood open) charges nothing and closes. Below the maximum it is on.
TEST(GetMoreLivesWindow, WithFullLivesNothingIsBoughtAndTheWindowCloses) {
    struct Case {
        int lives;
        bool enabled;
        std::size_t requests;
        bool openAfterBuy;
    } cases[] = {{5, false, 0, false}, {6, false, 0, false}, {4, true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        Window w;
        w.user.getLives().m_value(Writer::key(), c.lives);
        w.open();
        EXPECT_EQ(w.view()->playButton()->enabled(), c.enabled);
        // For 5 and 6 lives the button is disabled, yet the event arrives and must end in a close
        // without a request.
        w.buy();
        w.f.tick();
        EXPECT_EQ(w.purchases.requests.size(), c.requests);
        EXPECT_EQ(w.f.manager.isOpened(KEY), c.openAfterBuy) << "a success stays for the flight";
        // One formula covers the three cases: 5 and 6 stay as they were, since a surplus is not
        // cut to the maximum, and 4 is filled to 5.
        EXPECT_EQ(w.user.getLives().getValue(), std::max(c.lives, 5));
    }
}

// Without a video offer the buy button takes the video button's place, or y -26 in a layout
// without one; with the offer it stands where the layout put it.
TEST(GetMoreLivesWindow, TheVideoOfferPlacesTheBuyButton) {
    struct Case {
        bool videoButton;
        bool offered;
        double buyY;
    };
    // The offered case keeps the layout's y of 300. Without the offer the expected 478 lies 98
    // below the video button's own y of 380.
    for (const Case c : {Case{true, true, 300}, Case{true, false, 478}, Case{false, false, -26}}) {
        Window w(c.videoButton);
        w.video = c.offered;
        w.open();
        EXPECT_DOUBLE_EQ(w.view()->playButton()->y(), c.buyY);
        EXPECT_EQ(w.view()->videoMode(), c.offered);
        if (c.videoButton) {
            EXPECT_EQ(w.view()->videoButton()->visible(), c.offered);
        }
    }
}

// Hearts that flew are back at their layout places at the next opening, invisible.
// The row shows the lives the player has: full hearts for them, empty ones for the missing.
TEST(GetMoreLivesWindow, TheHeartsRowShowsTheLivesThePlayerHas) {
    for (const int lives : {0, 2, 4, 5}) {
        SCOPED_TRACE(lives);
        Window w;
        w.user.getLives().m_value(Writer::key(), lives);
        w.open();
        // Depth-first search by name, null when nothing matches. The lambda captures its own
        // std::function by reference in order to recurse.
        std::function<const DisplayObject*(const DisplayObject*, const std::string&)> find =
            [&](const DisplayObject* o, const std::string& name) -> const DisplayObject* {
            if (o->name() == name) return o;
            if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(o)) {
                for (const auto& child : c->children()) {
                    if (const DisplayObject* found = find(child.get(), name)) return found;
                }
            }
            return nullptr;
        };
        const DisplayObject* row = find(w.view().get(), "hearts");
        ASSERT_NE(row, nullptr);
        for (int i = 1; i <= 5; ++i) {
            const auto* heart = dynamic_cast<const Image*>(find(row, "heart" + std::to_string(i)));
            ASSERT_NE(heart, nullptr);
            ASSERT_NE(heart->texture(), nullptr);
            // Width identifies the texture: with 2 lives, hearts 1 and 2 measure 30 and hearts 3
            // to 5 measure 20.
            EXPECT_EQ(heart->texture()->width(), i <= lives ? 30 : 20) << "heart " << i;
        }
    }
}

TEST(GetMoreLivesWindow, ReopeningPutsTheHeartsBack) {
    Window w;
    w.open();
    std::function<const DisplayObject*(const DisplayObject*)> find = [&](const DisplayObject* o) -> const DisplayObject* {
        if (o->name() == "_heartIcon_3") return o;
        if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(o)) {
            for (const auto& child : c->children()) {
                if (const DisplayObject* found = find(child.get())) return found;
            }
        }
        return nullptr;
    };
    // This raw pointer is used again after the close and the second opening, so the test depends
    // on the viewer keeping the same heart object.
    const DisplayObject* heart = find(w.view().get());
    ASSERT_NE(heart, nullptr);
    EXPECT_DOUBLE_EQ(heart->alpha(), 0.5) << "the first opening keeps the layout's opacity";
    w.buy();
    // In mid-flight the third heart must have left its layout x of 3 * 40 = 120; the next 60 ticks
    // carry it past the closing.
    w.f.tick(40);
    EXPECT_NE(heart->x(), 120);
    w.f.tick(60);
    ASSERT_FALSE(w.f.manager.isOpened(KEY));
    w.open();
    EXPECT_DOUBLE_EQ(heart->x(), 120);
    EXPECT_DOUBLE_EQ(heart->y(), 10);
    EXPECT_DOUBLE_EQ(heart->scaleX(), 1);
    EXPECT_DOUBLE_EQ(heart->rotation(), 0.2);
    // Position, scale and rotation return to the layout's values but opacity does not: a reopened
    // window starts its hearts at 0, not at 0.5.
    EXPECT_DOUBLE_EQ(heart->alpha(), 0);
}

} // namespace
} // namespace wsp::test
