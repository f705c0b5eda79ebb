/*
 * Builds a real window from JSON layouts and the generated content pack, then checks its texts,
 * clip and nested control in two locales. The fixture loads fonts, textures and strings through
 * the asset loader, adds two hand-written layouts under fixed names, and registers the viewer and
 * control classes that those layouts are built with. The component manager then creates the viewer
 * on show, and the viewer creates its tile in turn. Names are the glue throughout: part names in
 * the JSON must equal those in bindParts, and the class name in the tile layout must equal the
 * registered one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/ApplicationServices.h"
#include "core/assets/AssetLoader.h"
#include "core/components/BaseComponentController.h"
#include "core/components/BaseComponentViewer.h"
#include "core/components/BaseControl.h"
#include "core/components/ComponentManager.h"
#include "core/components/UiBuilder.h"
#include "core/registry/ClassRegistry.h"
#include "core/registry/ComponentRegistry.h"
#include "platform/anim/ActivityGate.h"
#include "platform/anim/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Painter.h"
#include "platform/display/Stage.h"
#include "platform/render/PngIO.h"
#include "platform/render/RenderBackendFactory.h"
#include "platform/text/TextField.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/render/StageShot.h"

namespace wsp {
namespace {

// Thirty such steps make half a second, which is how long one frame of the 2 fps clip lasts.
constexpr double kFrame = 1.0 / 60;

// A small window over the generated pack: a localised title, a button with a localised caption,
// a frame clip of the booster pictures and a start-booster tile made from its control layout.
const char kWindow[] = R"({"version":1,"layout":{"type":"sprite","name":"root","children":[
  {"type":"layoutGroup","name":"_layout","layout":{"type":"anchor"},"children":[
    {"type":"sprite","name":"window","params":{"x":272,"y":95},"children":[
      {"type":"image","name":"bg","params":{"texture":"window_bg","width":480,"height":460}},
      {"type":"image","name":"header","params":{"texture":"window_header","x":40,"y":-20,"width":400,"height":80}},
      {"type":"text","name":"_title","params":{"font":"MarvinRound","size":36,"color":"#FFFFFF","autoSize":"both",
        "x":240,"y":20,"localizeKey":"connection_lost_window_title","text":"title"}},
      {"type":"movieClip","name":"_clip","params":{"texturePrefix":"booster_","fps":2,"x":60,"y":110,
        "width":96,"height":96}},
      {"type":"sprite","name":"_tileHolder","params":{"x":200,"y":100}},
      {"type":"button","name":"_playButton","params":{"x":120,"y":340,"width":240,"height":80,
        "font":"MarvinRound","size":40,"color":"#FFFFFF","localizeKey":"play_button","label":"play"},
        "children":[{"type":"image","name":"skin","params":{"texture":"button_green","width":240,"height":80}}]}
    ]}
  ]}]}})";

// The customComponentClass string has to match the name given to setClass, and _icon and _caption
// have to match the names bound in StartBoosterTile.
const char kTile[] = R"({"version":1,"layout":{"type":"sprite","name":"tile",
  "params":{"customParams":{"customComponentClass":"StartBoosterTile"}},"children":[
    {"type":"image","name":"bg","params":{"texture":"buy_turns_item_bg","width":220,"height":150}},
    {"type":"image","name":"_icon","params":{"texture":"start_booster_1","x":70,"y":10,"width":80,"height":80}},
    {"type":"text","name":"_caption","params":{"font":"marvin_bitmap","size":24,"color":"#5A3A1A","autoScale":true,
      "wordWrap":false,"x":14,"y":100,"width":192,"height":36,"localizeKey":"start_booster_title_1"}}
  ]}})";

// The start-booster tile as a registered control class: it knows its two parts.
class StartBoosterTile : public BaseControl {
public:
    using BaseControl::BaseControl;
    void bindParts(LayoutBindings& bindings) override {
        bindings.bind("_icon", _icon);
        bindings.bind("_caption", _caption);
    }
    // Records whether both parts were already filled in when this hook ran, so the test can tell a
    // late or failed binding from a good one.
    void partsBound() override { bound = _icon && _caption; }
    std::shared_ptr<Image> _icon;
    std::shared_ptr<TextField> _caption;
    bool bound = false;
};

class ToolkitViewer : public BaseComponentViewer {
public:
    using BaseComponentViewer::BaseComponentViewer;
    // The base class shows the window first; the tile is added only if the layout supplied a
    // holder, and only once, so a second show does not stack another tile on the first.
    void show() override {
        BaseComponentViewer::show();
        if (_tileHolder && !tile) {
            // The cast gives null when the control was built as some other class. The tile then
            // stays empty and nothing is added, which the test reports as a failure.
            tile = std::dynamic_pointer_cast<StartBoosterTile>(createControl("control_start_booster"));
            if (tile) _tileHolder->addChild(tile);
        }
    }
    std::shared_ptr<TextField> _title;
    std::shared_ptr<Button> _playButton;
    std::shared_ptr<MovieClip> _clip;
    std::shared_ptr<Sprite> _tileHolder;
    std::shared_ptr<StartBoosterTile> tile;

protected:
    void bindParts(LayoutBindings& bindings) override {
        // The base class binds its own parts first; leaving this call out would lose whatever it
        // needs from the layout.
        BaseComponentViewer::bindParts(bindings);
        bindings.bind("_title", _title);
        bindings.bind("_playButton", _playButton);
        bindings.bind("_clip", _clip);
        bindings.bind("_tileHolder", _tileHolder);
    }
};

#ifdef WISPENDALE_ASSET_DIR
// Members are initialised in the order they are declared, whatever the initialiser list says. The
// scheduler, stage and backend therefore stand before the loader, and the registry and activity
// gate before the manager, because each later object is built from the earlier ones. Moving a
// member up or down can hand a constructor something that does not exist yet.
struct ToolkitWindow {
    explicit ToolkitWindow(const std::string& locale)
        : backend(createRenderBackend(RenderBackendKind::Software, 1024, 650, "toolkit", nullptr)),
          loader(scheduler, backend.get()), manager(registry, scheduler, activity, *stage) {
        const std::filesystem::path pack = WISPENDALE_ASSET_DIR;
        for (const char* font : {"MarvinRound", "marvin_bitmap"}) {
            // The font description is queued under the plain font name, which is the name the
            // layouts and getFont use; its picture is queued beside it without an explicit name.
            loader.enqueueWithName(false, (pack / "fonts" / (std::string(font) + ".json")).string(), font,
                                   std::nullopt, true, "font");
            loader.enqueueWithName(false, (pack / "fonts" / (std::string(font) + ".png")).string(), std::nullopt,
                                   std::nullopt, true);
        }
        for (const char* file : {"textures/gui.png", "textures/gui.xml", "data/strings.json"}) {
            loader.enqueueWithName(false, (pack / file).string(), std::nullopt, std::nullopt, true);
        }
        loader.loadQueue();
        // Half a second of scheduler time passes before anything loaded is used.
        for (int i = 0; i < 30; ++i) scheduler.advanceTime(kFrame);
        // The two layouts are not in the pack, so they are put among the loaded objects by hand,
        // under the names the registry entry and createControl ask for.
        loader.core().addObject("component_toolkit", Value::parseJson(kWindow));
        loader.core().addObject("control_start_booster", Value::parseJson(kTile));

        // Ties the class name written in the tile layout to the C++ type; ControlArgs is what its
        // inherited constructor receives.
        classes.setClass<BaseControl, StartBoosterTile, const ControlArgs&>("StartBoosterTile");
        services.classes = &classes;
        services.scheduler = &scheduler;
        services.stage = stage.get();
        services.loader = &loader;
        services.componentManager = &manager;
        // The entry carries two factories, so the manager can build this window without knowing
        // its types. The controller is the plain base class, since the test looks only at what the
        // viewer builds.
        registry.registeredComponents().insert_or_assign(
            "component_toolkit",
            std::make_shared<ComponentRegistryInfo>(
                "component_toolkit",
                [](BaseComponentViewer& v, IBaseController* p) -> std::shared_ptr<BaseComponentController> {
                    return std::make_shared<BaseComponentController>(v, p);
                },
                [](const ComponentViewerArgs& a) -> std::shared_ptr<BaseComponentViewer> {
                    return std::make_shared<ToolkitViewer>(a);
                },
                100));
        ComponentManager::InitOptions options;
        // The locale is fixed at init, so each language needs a toolkit window of its own.
        options.locale = locale;
        options.services = &services;
        manager.init(loader, nullptr, *stage, nullptr, options);
    }
    std::shared_ptr<ToolkitViewer> viewer() {
        // Null if the manager hands back nothing or a viewer of another class, so callers must
        // check before using it.
        return std::dynamic_pointer_cast<ToolkitViewer>(manager.takeComponent("component_toolkit"));
    }
    PixelImage shoot(const std::string& name) {
        return test::shootStage(*backend, *stage, name);
    }

    Scheduler scheduler;
    ActivityGate activity;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1024, 650);
    std::unique_ptr<IRenderBackend> backend;
    AssetLoader loader;
    ComponentRegistry registry;
    ClassRegistry classes;
    ApplicationServices services;
    ComponentManager manager;
};
#endif

// The whole toolkit at once, in two locales: fonts by name, localised texts and captions, a frame
// clip that steps, and a control of its registered class with its parts bound.
TEST(WindowToolkit, AWindowOverTheGeneratedPackInTwoLocales) {
#ifndef WISPENDALE_ASSET_DIR
    GTEST_SKIP() << "no generated content pack in this build";
#else
    struct Case {
        const char* locale;
        const char* title;
        const char* caption;
        const char* tile;
    };
    // The expected texts differ from the fallback words "title" and "play" in the layout, so a
    // text that was never localised cannot pass.
    for (const Case& c : {Case{"en_US", "No connection", "PLAY", "Bomb start"},
                          Case{"ru_RU", "Нет соединения", "ИГРАТЬ", "Старт с бомбой"}}) {
        SCOPED_TRACE(c.locale);
        ToolkitWindow w(c.locale);
        ASSERT_TRUE(w.backend);
        // Checked before the window is shown, so a missing font fails here and not later as a
        // puzzling text size.
        ASSERT_NE(w.loader.core().getFont("MarvinRound"), nullptr);
        w.manager.show("component_toolkit");
        auto viewer = w.viewer();
        // An ASSERT and not an EXPECT, because the lines below dereference these parts.
        ASSERT_TRUE(viewer && viewer->_title && viewer->_playButton && viewer->_clip) << "the window was not built";
        EXPECT_EQ(viewer->_title->text(), c.title);
        // A self-sizing title stands centred on its layout point.
        EXPECT_NEAR(viewer->_title->pivotX(), viewer->_title->getBounds(viewer->_title.get()).width / 2, 0.5);
        // The layout lists only the skin as a child of the button, so this text field is the one
        // the button made for its caption.
        auto* label = dynamic_cast<TextField*>(viewer->_playButton->getChildByName("label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.caption);
        ASSERT_TRUE(viewer->tile) << "the control was not made as its registered class";
        EXPECT_TRUE(viewer->tile->bound);
        EXPECT_EQ(viewer->tile->_caption->text(), c.tile);
        // Compares addresses: the control must hold the same services object that was passed in
        // the init options, not a copy.
        EXPECT_EQ(viewer->tile->services(), &w.services);
        EXPECT_EQ(viewer->_clip->numFrames(), 5u) << "booster_1 .. booster_5";
        const std::size_t first = viewer->_clip->currentFrame();
        // Thirty steps of 1/60 add up to the half second one frame lasts at 2 fps, so the clip
        // should have left the frame noted above.
        for (int i = 0; i < 30; ++i) w.scheduler.advanceTime(kFrame);
        EXPECT_NE(viewer->_clip->currentFrame(), first) << "the clip steps on the scheduler";
        // The locale is part of the name, which keeps the two pictures apart.
        w.shoot(std::string("toolkit_window_") + c.locale);
    }
#endif
}

} // namespace
} // namespace wsp
