#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/components/BaseViewer.h"
#include "core/components/ComponentViewerArgs.h"
#include "core/components/IBaseComponentViewer.h"
#include "core/components/CallRegistrar.h"
#include "core/layout/ITweenBuilder.h"
#include "platform/core/Value.h"
#include "platform/layout/LayoutBindings.h"

namespace wsp {

class BaseControl;
class LayoutGroup;

// The display half of a component: builds its tree from the layout named by its key (plus the
// record's prefix and, when it depends on orientation, "_horizontal" or "_vertical"), plays the
// layout's start tweens and announces "showComplete" one scheduler pass after the last of them,
// sizes "_layout" to the stage, and cancels at hide what it registered.
//
// The manager calls stageResized() on every shown viewer when the stage changes size: the layout
// is sized to the stage again, and an orientation layout is made anew once the orientation has
// turned; a viewer that places pieces of its own from the stage's size places them again there.
//
// A layout that is missing or cannot be built is logged and the viewer stays empty; it never
// throws at the manager. The "showComplete" call is deliberately not registered, so a hide does
// not swallow one that is already on its way. Subclasses list their "_" parts in bindParts().
class BaseComponentViewer : public BaseViewer, public IBaseComponentViewer, protected CallRegistrar {
public:
    static constexpr char SWITCH_ALPHA_TO_0[] = "switch_alpha_to_0";
    static constexpr char SWITCH_ALPHA_TO_1[] = "switch_alpha_to_1";
    static constexpr std::string_view LOG_NAME = "BaseComponentViewer";

    explicit BaseComponentViewer(const ComponentViewerArgs& args);

    const std::string& componentName() const override { return _componentName; }
    bool isViewerComplete() const { return _startTweensCount <= 0; }
    bool dependsOnOrientation() const { return _dependsOnOrientation; }
    UiBuilder* uiBuilder() const { return _uiBuilder; }
    // The application's services; set whenever the component manager or a multiplex controller
    // made the viewer.
    ApplicationServices* services() const { return _services; }

    void show() override;
    void hide() override;
    void clear() override;
    void destroy() override;
    void switchDisplayMode(std::string_view mode) override;
    void setModel(IBaseData*) override {}
    // The stage changed size while the viewer is shown.
    virtual void stageResized();

    virtual std::string_view logName() const { return LOG_NAME; }
    // A control that a lesson points at by name and that is not in the viewer's own tree (a
    // screen whose layers sit under the stage); none here, the tree is searched instead.
    virtual std::shared_ptr<DisplayObject> namedControl(std::string_view) const { return nullptr; }

    // The last layout load: its root, each made object's layout entry, and the layout data.
    struct ComponentConfig {
        DisplayObjectPtr root;
        LayoutParams params;
        Value layout;
    };

protected:
    virtual void resize();
    // "_layout" takes the stage's size.
    void fitLayoutToStage();
    virtual void rebuild();
    // One start tween has completed.
    virtual void tweenComplete();
    // The viewer's "_" fields the layout fills; subclasses add theirs and call this one.
    virtual void bindParts(LayoutBindings& bindings);
    // A control from its control layout, made with this viewer's services, loader and library.
    std::shared_ptr<BaseControl> createControl(const std::string& controlName) const;

    using CallRegistrar::registerTween;
    using CallRegistrar::registerDelay;
    using CallRegistrar::doTween;
    using CallRegistrar::doDelay;
    using CallRegistrar::doDelayByFrames;
    using CallRegistrar::doRepeatCall;

    const std::optional<ComponentConfig>& componentConfig() const { return _componentConfig; }

    UiBuilder* _uiBuilder;
    ApplicationServices* _services;
    bool _dependsOnOrientation;
    std::string _componentName;
    std::optional<ComponentConfig> _componentConfig;
    // The orientation suffix the layout was last built for.
    std::string _builtSuffix;
    std::int32_t _startTweensCount = 0;
    DisplayObjectPtr _coreView;
    std::shared_ptr<LayoutGroup> _layout;

private:
    void stopLayoutTweens();

};

} // namespace wsp
