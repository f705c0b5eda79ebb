#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/placeholders/PlaceholderOrganizerController.h"
#include "app/placeholders/PlaceholderOrganizerViewer.h"
#include "core/BaseController.h"
#include "core/components/ComponentFixture.h"
#include "level/IGameScreenController.h"
#include "map/IQuestsController.h"
#include "map/MapModuleUserData.h"
#include "map/MapQuestPrototype.h"
#include "map/UserQuestData.h"
#include "map/UserQuestsCollectionData.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

// Makes the base's modelKey() reachable for the fixture, which needs such a key to set a quest's
// m_proto.
struct Keys : ModelAccessLevel {
    static Key model() { return modelKey(); }
};

// Two of the calls are journalled as text, in the order they come; the others do nothing, and
// handleScenarioCompleted drops its function without calling it. A quest without an ident is
// journalled as "complete " with nothing after it.
class Quests : public BaseController, public IQuestsController {
public:
    Quests() : BaseController(nullptr) {}
    void handleUserInit() override {}
    void checkStartScenarioToRun() override {}
    void setNewQuestsSeen() override { calls.push_back("seen"); }
    void beginQuestCompletionProcess(const std::shared_ptr<UserQuestData>& quest) override {
        calls.push_back("complete " + quest->m_ident().value_or(""));
    }
    void handleScenarioCompleted(std::function<void()>) override {}
    std::vector<std::string> calls;
};

// The stand-ins over a real component manager, the windows they open as journalling halves.
class MapWindowStandIns : public ::testing::Test {
protected:
    MapWindowStandIns() {
        ui.initManager();
        for (const char* key : {"component_character_above_window", "component_game", "component_more_stars",
                                "component_take_reward"}) {
            ui.add(key, 30000);
        }
        add("component_organizer", 102,
            [this](BaseComponentViewer& v, IBaseController* p) {
                PlaceholderOrganizerController::Services s;
                // These functions return pointers into the fixture, so the organizer works on the
                // user that questsOf fills after registration and on the journal the tests read.
                s.user = [this] { return &user; };
                s.quests = [this] { return &quests; };
                return std::make_shared<PlaceholderOrganizerController>(v, p, std::move(s));
            },
            [](const ComponentViewerArgs& a) { return std::make_shared<PlaceholderOrganizerViewer>(a, nullptr); });
    }

    template <class C, class V>
    void add(const std::string& key, std::int32_t depth, C controller, V viewer) {
        // The wrapping lambdas are there for their return types: the registry takes pointers to
        // the base classes, while the functions passed in return pointers to derived ones. An
        // entry already under the key is replaced.
        auto info = std::make_shared<ComponentRegistryInfo>(
            key,
            [controller](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return controller(v, p);
            },
            [viewer](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> { return viewer(a); }, depth);
        ui.registry.registeredComponents().insert_or_assign(key, info);
    }

    // Quests "ident:state:stars", linked to their records as the quests controller links them.
    void questsOf(const std::vector<std::tuple<std::string, std::string, int>>& list, int stars) {
        // Names are pasted into the JSON unescaped, so they must hold no quotes or backslashes.
        // What a quest costs in stars is not in this text but goes into its prototype below. An
        // empty list gives an empty userQuests array.
        std::string json = R"({"coin": {"type": "coin", "value": )" + std::to_string(stars) +
                           R"(}, "questsCollectionData": {"userQuests": [)";
        for (std::size_t i = 0; i < list.size(); ++i) {
            json += (i > 0 ? "," : "") + std::string(R"({"ident": ")") + std::get<0>(list[i]) + R"(", "state": ")" +
                    std::get<1>(list[i]) + R"("})";
        }
        user.readExternal(Value::parseJson(json + "]}}"));
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto proto = std::make_shared<MapQuestPrototype>();
            proto->readExternal(Value::object({{"ident", std::get<0>(list[i])}, {"stars", std::get<2>(list[i])}}));
            // Records are matched by index, so this relies on the collection keeping the order of
            // the list and on readExternal having run before it.
            user.getQuestsCollection().questAt(static_cast<std::uint32_t>(i))->m_proto(Keys::model(), proto);
        }
    }

    // Sends the button's event directly, without a touch, so its place on the stage plays no part.
    void tap(const std::shared_ptr<Button>& button) { button->dispatchEventWith(Button::TRIGGERED); }
    template <class V>
    std::shared_ptr<V> viewer(const std::string& key) {
        return std::dynamic_pointer_cast<V>(ui.manager.takeComponent(key));
    }
    // Searches depth first and tests a child's name before going into it; root's own name is not
    // tested. A child with the right name that is no Button ends the search of its container with
    // null, even if a later sibling would match.
    Button* buttonNamed(DisplayObjectContainer& root, const std::string& name) {
        for (const auto& child : root.children()) {
            if (child->name() == name) return dynamic_cast<Button*>(child.get());
            if (auto* container = dynamic_cast<DisplayObjectContainer*>(child.get())) {
                if (Button* found = buttonNamed(*container, name)) return found;
            }
        }
        return nullptr;
    }

    ComponentFixture ui;
    MapModuleUserData user;
    Quests quests;
};

TEST_F(MapWindowStandIns, TheOrganizerListsOpenQuestsAndCompletesATappedOneTheStarsCover) {
    // The user holds 3 stars. q_done gets no row, so rows 0 to 3 are q_new, q_cheap, q_dear and
    // q_start.
    questsOf({{"q_done", "completed", 1}, {"q_new", "new", 1}, {"q_cheap", "uncompleted", 2}, {"q_dear", "uncompleted", 9},
              {"q_start", "start", 0}},
             3);
    ui.manager.show("component_organizer");
    ui.tick();
    EXPECT_EQ(quests.calls, std::vector<std::string>{"seen"});
    auto view = viewer<PlaceholderOrganizerViewer>("component_organizer");
    ASSERT_EQ(view->rowButtons().size(), 4u) << "open quests only";
    // The number in the name counts rows, not records: quest_1 is q_cheap, which stands at index 2
    // in the user's collection.
    EXPECT_EQ(buttonNamed(*view, "quest_1"), view->rowButtons()[1].get()) << "a script finds a row by its index";

    tap(view->rowButtons()[0]);  // new: not yet to be completed
    tap(view->rowButtons()[3]);  // start: neither
    tap(view->rowButtons()[2]);  // 9 stars of 3
    // The journal is unchanged after three taps, so none of them began a completion. For q_dear, 6
    // stars short, component_more_stars opens instead and the organizer stays up behind it.
    EXPECT_EQ(quests.calls, std::vector<std::string>{"seen"});
    EXPECT_TRUE(ui.manager.isOpened("component_more_stars"));
    EXPECT_TRUE(ui.manager.isOpened("component_organizer"));

    // q_cheap costs 2 of the 3 stars, so this tap goes through.
    tap(view->rowButtons()[1]);
    EXPECT_EQ(quests.calls, (std::vector<std::string>{"seen", "complete q_cheap"}));
    ui.tick();
    EXPECT_FALSE(ui.manager.isOpened("component_organizer")) << "the finish scenario plays on the map";
}

TEST_F(MapWindowStandIns, TheOrganizerInChapterModePaysTheFirstRewardThenCallsBackOnce) {
    questsOf({}, 0);
    int callbacks = 0;
    Value params = Value::object({{"completedChapter", Value::parseJson(R"({"ident": "chapter_1", "rewards": [
        {"type": "cash", "subtype": "1", "value": 500}, {"type": "lives", "value": 2}]})")}});
    params.set("chapterRewardCallback", Value::Callable([&callbacks](const Value::Array&) {
                   ++callbacks;
                   return Value();
               }));
    ui.manager.show("component_organizer", params);
    ui.tick();
    EXPECT_TRUE(quests.calls.empty()) << "no quest tab opening in chapter mode";
    ASSERT_TRUE(ui.manager.isOpened("component_take_reward"));
    // The assertion above guards this dereference. The parameters carry one reward, the 500 cash;
    // the lives reward of the chapter is not passed on.
    const Value reward = ui.manager.takeController("component_take_reward")->additionalControllerParams;
    ASSERT_EQ(reward["rewards"].size(), 1u);
    EXPECT_EQ(reward["rewards"][0]["value"].asInt(), 500);
    EXPECT_EQ(reward["saveProcessType"].asString(), "take_save_and_show_after_fly");
    EXPECT_EQ(callbacks, 0);
    // The callback is called twice on purpose: the count must end at 1, which shows that a
    // repeated call does not reach chapterRewardCallback again. Until the first call the count is
    // 0, so opening the reward window alone does not report the chapter as paid.
    reward["callback"].call();
    reward["callback"].call();
    ui.tick();
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(ui.manager.isOpened("component_organizer"));
}

}  // namespace
}  // namespace wsp::test
