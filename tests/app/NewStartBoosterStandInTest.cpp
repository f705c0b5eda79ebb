/*
 * Shows the placeholder window for a new start booster through a component manager, reads its
 * texts and closes it by its OK button. The fixture registers the controller and viewer factories
 * under the component's key, and the test then goes through that key to show, fetch and check the
 * window. Frames are ticked after showing and after the press, before the result is looked at. The
 * window is opened twice on one manager, so the second round also covers reopening.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/placeholders/PlaceholderNewStartBoosterController.h"
#include "app/placeholders/PlaceholderNewStartBoosterViewer.h"
#include "core/components/ComponentFixture.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"

namespace wsp::test {
namespace {

// The new-start-booster stand-in over a real component manager.
class NewStartBoosterStandIn : public ::testing::Test {
protected:
    // The manager is set up before its registry is touched. insert_or_assign replaces an entry
    // already held under the key, where a plain insert would keep the old one.
    NewStartBoosterStandIn() {
        ui.initManager();
        auto info = std::make_shared<ComponentRegistryInfo>(
            "component_new_start_boosters",
            [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                return std::make_shared<PlaceholderNewStartBoosterController>(v, p);
            },
            [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                return std::make_shared<PlaceholderNewStartBoosterViewer>(a, nullptr);
            },
            20000);
        ui.registry.registeredComponents().insert_or_assign("component_new_start_boosters", info);
    }

    template <class V>
    std::shared_ptr<V> viewer(const std::string& key) {
        // Gives null both when the manager returns nothing and when the viewer is not a V, so
        // callers have to check the result.
        return std::dynamic_pointer_cast<V>(ui.manager.takeComponent(key));
    }
    // Depth-first search below root, which is not itself tested. The first child with the name
    // ends the search, and the result is null if that child is not a Button.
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
};

TEST_F(NewStartBoosterStandIn, TheNewStartBoosterWordNamesTheGivenBoosterAndItsOkClosesIt) {
    // One ident is a string and the other an integer, as both kinds must lead to the same form of
    // key: Value(3) gives start_booster_title_3.
    for (const Value& ident : {Value("2"), Value(3)}) {
        const std::string number = ident.isString() ? ident.asString() : std::to_string(ident.asInt());
        SCOPED_TRACE(number);
        ui.manager.show("component_new_start_boosters", ident);
        ui.tick();
        auto view = viewer<PlaceholderNewStartBoosterViewer>("component_new_start_boosters");
        ASSERT_TRUE(view);
        // Without a localisation the keys themselves are shown.
        EXPECT_EQ(view->title()->text(), "start_booster_title_" + number);
        EXPECT_EQ(view->description()->text(), "start_booster_description_" + number);
        Button* ok = buttonNamed(*view, PlaceholderNewStartBoosterViewer::OK);
        ASSERT_NE(ok, nullptr) << "a script finds the way out by its name";
        // A button with its own flag set is still unseen inside a hidden container, so the parents
        // are checked too, up to but not including the view.
        for (const DisplayObject* at = ok; at != nullptr && at != view.get(); at = at->parent()) {
            EXPECT_TRUE(at->visible()) << "shown again, it is seen again";
        }
        ok->dispatchEventWith(Button::TRIGGERED);
        ui.tick();
        EXPECT_FALSE(ui.manager.isOpened("component_new_start_boosters"));
    }
}

}  // namespace
}  // namespace wsp::test
