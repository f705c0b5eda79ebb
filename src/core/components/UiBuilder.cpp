/*
 * Builds one control from its named layout: picks the class, creates the control, loads the layout
 * with the control's part bindings and attaches the result. Failures, from a missing layout to a
 * standard exception during the build, are logged and give a null pointer, so callers must check
 * for it.
 */
#include "core/components/UiBuilder.h"

#include <exception>

#include "core/ApplicationServices.h"
#include "core/Logger.h"
#include "core/assets/IAssetLoader.h"
#include "core/components/BaseControl.h"
#include "core/registry/ClassRegistry.h"

namespace wsp {

std::shared_ptr<BaseControl> UiBuilder::create(const ControlArgs& args, std::string_view forcedClass) {
    const Value* layout = args.assetManager != nullptr ? args.assetManager->getObject(args.controlName) : nullptr;
    if (layout == nullptr) {
        log("UiBuilder", "***WARNING :: CONTROL ::", args.controlName, "not found.");
        return nullptr;
    }
    // Accepts both shapes of layout data: wrapped under a "layout" key, or the root object itself.
    const Value& root = layout->contains("layout") ? (*layout)["layout"] : *layout;
    const Value& fromLayout = root["params"]["customParams"]["customComponentClass"];
    const Value named = !forcedClass.empty() ? Value(std::string(forcedClass)) : fromLayout;
    // A forced class wins over the layout's, and the control's own name is the fallback. With no
    // forced class and "Gauge" in the layout, "Gauge" is looked up; with neither, a control named
    // "bar" looks up "bar".
    const std::string className = named.isString() && !named.asString().empty() ? named.asString() : args.controlName;
    try {
        std::shared_ptr<BaseControl> control;
        const ClassRegistry* classes = args.services != nullptr ? args.services->classes : nullptr;
        if (classes != nullptr && classes->has<ControlFactory>(className)) {
            control = classes->create<BaseControl, const ControlArgs&>(className, args);
        } else if (named.isString() && !named.asString().empty()) {
            // Only a class asked for explicitly must be registered. The fallback to the control's
            // own name may miss, and then a plain BaseControl is made.
            throw std::runtime_error("class \"" + className + "\" is not registered");
        } else {
            control = std::make_shared<BaseControl>(args);
        }
        // The control declares its parts before the load, which receives these bindings;
        // partsBound() runs once the loaded root is attached.
        LayoutBindings bindings;
        control->bindParts(bindings);
        LayoutResult result = _layouts.load(*layout, &bindings,
                                            {std::any(args.assetManager), std::any(args.animations), std::any(args.services)});
        if (result.root) control->addChild(result.root);
        control->partsBound();
        return control;
    } catch (const std::exception& error) {
        // A broken control layout leaves its window without that piece, never without the window.
        log("UiBuilder", "***WARNING :: CONTROL ::", args.controlName, "not built:", error.what());
        return nullptr;
    }
}

} // namespace wsp
