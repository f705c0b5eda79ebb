#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/placeholders/PlaceholderCinemaComponentController.h"
#include "app/placeholders/PlaceholderDecorChoiceComponentController.h"
#include "app/placeholders/PlaceholderMovieComponentController.h"
#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/components/ComponentFixture.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using test::ComponentFixture;

// The scenario's windows over a real component manager: without texts the keys are shown.
class StoryWindowsTest : public ::testing::Test {
protected:
    ComponentFixture ui;
    std::vector<std::string> heard;

    void SetUp() override {
        ui.initManager();
        add<PlaceholderCinemaComponentController>("component_cinema");
        add<PlaceholderMovieComponentController>("component_animation_movie");
        add<PlaceholderDecorChoiceComponentController>("component_decor_choice");
    }

    static ComponentRegistryInfo::ViewerFactory viewerFactory() {
        return [](const ComponentViewerArgs& args) -> std::shared_ptr<BaseComponentViewer> {
            return std::make_shared<PlaceholderStoryWindowViewer>(args, nullptr);
        };
    }
    template <class C>
    void add(const char* key) {
        ui.registry.registeredComponents().insert_or_assign(
            key, std::make_shared<ComponentRegistryInfo>(
                     key,
                     [](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                         return std::make_shared<C>(static_cast<PlaceholderStoryWindowViewer&>(viewer), parent);
                     },
                     viewerFactory(), 30000));
    }
    PlaceholderStoryWindowViewer& viewer(const char* key) {
        return static_cast<PlaceholderStoryWindowViewer&>(*ui.manager.takeComponent(key));
    }
    void show(const char* key, Value params = {}, const char* event = nullptr) {
        ui.manager.show(key, std::move(params));
        ui.tick();
        if (event != nullptr) {
            ui.manager.takeController(key)->addEventListener(event, [this, key](const Event&) {
                heard.push_back(std::string(key) + (ui.manager.isOpened(key) ? " open" : " hidden"));
            });
        }
    }
};

TEST_F(StoryWindowsTest, TheCinemaShowsItsTextsForTheirSecondsAndFadesOutBeforeHiding) {
    show("component_cinema");
    auto& v = viewer("component_cinema");
    auto* cinema = dynamic_cast<ICinemaComponentController*>(ui.manager.takeController("component_cinema").get());
    ASSERT_NE(cinema, nullptr);
    cinema->showTextOnBlack("text_later", 1);
    EXPECT_EQ(v.centreText()->text(), "text_later");
    EXPECT_TRUE(v.centreText()->visible());
    ui.tick(58);
    EXPECT_TRUE(v.centreText()->visible());
    ui.tick(4);
    EXPECT_FALSE(v.centreText()->visible());
    cinema->hideWithAnim();
    ui.tick(10);
    EXPECT_TRUE(ui.manager.isOpened("component_cinema"));
    EXPECT_LT(v.alpha(), 1);
    ui.tick(30);
    EXPECT_FALSE(ui.manager.isOpened("component_cinema"));
}

TEST_F(StoryWindowsTest, TheDecorChoicePreviewsThePreselectedAndEachPickAndConfirmsTheMarkedOne) {
    std::vector<std::string> calls;
    Value params = Value::object({{"variantsImageIdent", "well_"}, {"current", 2}});
    params.set("select", Value(Value::Callable([&](const Value::Array& a) {
                   calls.push_back("select " + std::to_string(a.at(0).asInt()));
                   return Value();
               })));
    params.set("confirm", Value(Value::Callable([&](const Value::Array& a) {
                   calls.push_back("confirm " + std::to_string(a.at(0).asInt()));
                   return Value();
               })));
    show("component_decor_choice", params);
    auto& v = viewer("component_decor_choice");
    EXPECT_EQ(v.pictures().size(), 3u);
    v.dispatchEventWith(PlaceholderStoryWindowViewer::PICK, false, 3);
    v.dispatchEventWith(PlaceholderStoryWindowViewer::PICK, false, 7);
    v.dispatchEventWith(PlaceholderStoryWindowViewer::CONFIRM);
    v.dispatchEventWith(PlaceholderStoryWindowViewer::CONFIRM);
    ui.tick(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"select 2", "select 3", "confirm 3"}));
    EXPECT_FALSE(ui.manager.isOpened("component_decor_choice"));
}

TEST_F(StoryWindowsTest, AMovieEndsAfterItsLengthOrAtATapWhenSkippable) {
    show("component_animation_movie", Value::array({"movie_chapter_1", false}), "componentMovieCloseEvent");
    viewer("component_animation_movie").dispatchEventWith(PlaceholderStoryWindowViewer::TAP);
    ui.tick(30);
    EXPECT_TRUE(heard.empty());
    ui.tick(60 * 3);
    EXPECT_EQ(heard, std::vector<std::string>{"component_animation_movie hidden"});
    heard.clear();
    show("component_animation_movie", Value::array({"movie_chapter_1", true}));
    viewer("component_animation_movie").dispatchEventWith(PlaceholderStoryWindowViewer::TAP);
    ui.tick(30);
    EXPECT_EQ(heard, std::vector<std::string>{"component_animation_movie hidden"});
}

} // namespace
} // namespace wsp
