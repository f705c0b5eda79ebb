// The display inspector over the generated pack: the map with a story dialog open, its outlines
// drawn by Ctrl+Shift+A and kept in the render-out folder in both orientations; switching it off
// leaves the dialog as it was.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/MapShotRun.h"
#include "core/ApplicationServices.h"
#include "core/DebugAppDisplay.h"
#include "core/VisualDisplayHelper.h"
#include "core/assets/AssetManager.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/ComponentManager.h"
#include "platform/app/Runtime.h"
#include "platform/display/Stage.h"

namespace wsp {
namespace {

using namespace realpack;

TEST(RealPackInspectorShot, OutlinesOfAnOpenDialogAreLabelledAndGoAwayCleanly) {
    struct Size {
        int width, height;
        const char* name;
    } sizes[] = {{1024, 650, "landscape"}, {650, 1024, "portrait"}};
    for (const Size& size : sizes) {
        SCOPED_TRACE(size.name);
        MapShotRun run(std::string("inspector_") + size.name, size.width, size.height);
        ASSERT_TRUE(run.mapSettled());
        run.manager().show("component_dialog", Value("dialog_tree_1_start"));
        run.ticks(60);
        ASSERT_TRUE(run.manager().isOpened("component_dialog"));

        ApplicationServices& app = run.start->runner->services();
        auto inspector = DebugAppDisplay::inspector(app, app.loader->core().getFont("marvin_bitmap"));
        ASSERT_NE(inspector, nullptr);
        Stage& stage = *run.start->stage;
        const auto press = [&](int code) {
            stage.dispatchEventWith(Runtime::KEY_DOWN, false,
                                    Value::object({{"keyCode", code}, {"ctrlKey", true}, {"shiftKey", true}, {"altKey", false}}));
        };
        press('a');
        ASSERT_FALSE(inspector->outlines().empty());
        std::map<const DisplayObject*, std::pair<double, bool>> before;
        for (const auto& o : inspector->outlines()) {
            EXPECT_NE(o->text().find("[object "), std::string::npos);
            before[&o->target()] = {o->target().y(), o->target().visible()};
        }
        EXPECT_EQ(inspector->outlines().front()->target().name(), "component_dialog");
        run.ticks(2);
        run.shoot(std::string("inspector_dialog_") + size.name + ".png");

        // Halfway up the list: the later outlines and their objects go up out of the way.
        const int half = static_cast<int>(inspector->outlines().size()) / 2;
        while (inspector->currentDisplayIndex() > half) {
            stage.dispatchEventWith(Runtime::MOUSE_WHEEL, false, Value::object({{"deltaX", 0}, {"deltaY", 1}}));
        }
        run.ticks(40);
        run.shoot(std::string("inspector_dialog_wheel_") + size.name + ".png");

        press('a');
        EXPECT_TRUE(inspector->outlines().empty());
        for (const auto& [object, state] : before) {
            EXPECT_EQ(object->y(), state.first) << object->name();
            EXPECT_EQ(object->visible(), state.second) << object->name();
        }
        app.debugDisplay.reset();
    }
}

} // namespace
} // namespace wsp
