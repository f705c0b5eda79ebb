/*
 * Plays a short dialog through a component manager and checks what each tap shows and when the
 * closing event arrives. SetUp() parses the dialog and registers its component with factories for
 * the controller and viewer; show() opens it and can attach a listener, and the test then sends
 * taps straight to the viewer. The listener notes whether the component was still open when the
 * event fired, which makes the order of hiding and reporting visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/placeholders/PlaceholderDialogComponentController.h"
#include "app/placeholders/PlaceholderStoryWindowViewer.h"
#include "core/components/ComponentFixture.h"
#include "data/dialog/DialogPrototypesCollection.h"
#include "platform/text/TextField.h"

namespace wsp {
namespace {

using test::ComponentFixture;

// The scenario's windows over a real component manager: without texts the keys are shown.
class StoryWindowsTest : public ::testing::Test {
protected:
    ComponentFixture ui;
    DialogPrototypesCollection dialogs;
    // One entry per event heard: the component's key followed by " open" or " hidden".
    std::vector<std::string> heard;

    void SetUp() override {
        dialogs.readExternal(Value::parseJson(R"({"dialogs":[{"ident":"d1","replicas":[
            {"ident":"step_1","characters":[{"character":"fairy"}]},
            {"ident":"step_2","characters":[{"character":"fairy"},{"character":"wizard","position":"right"}]}]}]})"));
        ui.initManager();
        // The controller factory captures this pointer, so the controllers read the fixture's own
        // collection.
        const DialogPrototypesCollection* d = &dialogs;
        ui.registry.registeredComponents().insert_or_assign(
            "component_dialog",
            std::make_shared<ComponentRegistryInfo>(
                "component_dialog",
                [d](BaseComponentViewer& viewer, IBaseController* parent) -> std::shared_ptr<BaseComponentController> {
                    // The cast holds because the same registration uses viewerFactory(), which
                    // makes exactly this viewer type.
                    return std::make_shared<PlaceholderDialogComponentController>(
                        static_cast<PlaceholderStoryWindowViewer&>(viewer), parent, d);
                },
                viewerFactory(), 30000));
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
    // Ticks once before it looks up the controller. Each call with an event name adds another
    // listener, so repeating the name on a controller that stays would record every event twice.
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

TEST_F(StoryWindowsTest, TheDialogShowsEachReplicaOnATapThenHidesAndSaysSo) {
    show("component_dialog", "d1", "dialogCloseEvent");
    auto& v = viewer("component_dialog");
    // The key shown is the dialog's ident and the replica's ident joined by an underscore: "d1"
    // and "step_1".
    EXPECT_EQ(v.boxText()->text(), "d1_step_1");
    v.dispatchEventWith(PlaceholderStoryWindowViewer::TAP);
    EXPECT_EQ(v.boxText()->text(), "d1_step_2");
    EXPECT_TRUE(heard.empty());
    v.dispatchEventWith(PlaceholderStoryWindowViewer::TAP);
    // Gives the hiding time to finish; the event is expected only once the component is no longer
    // open.
    ui.tick(30);
    EXPECT_EQ(heard, std::vector<std::string>{"component_dialog hidden"});

    // A dialog the configuration lacks closes at the first tap; a second show starts again.
    heard.clear();
    // No event name this time: the listener from the first show is still attached and makes the
    // single entry expected below.
    show("component_dialog", "no_such_dialog");
    viewer("component_dialog").dispatchEventWith(PlaceholderStoryWindowViewer::TAP);
    ui.tick(30);
    EXPECT_EQ(heard, std::vector<std::string>{"component_dialog hidden"});
}

} // namespace
} // namespace wsp
