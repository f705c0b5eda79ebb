#pragma once

#include <string>

#include "core/components/BaseViewer.h"
#include "platform/layout/LayoutBindings.h"

namespace wsp {

struct ApplicationServices;

// What a control is made from: its control layout's key, the application's services, the asset
// loader and the window-animation library. Nothing here is owned by the control.
struct ControlArgs {
    std::string controlName;
    ApplicationServices* services = nullptr;
    IAssetLoader* assetManager = nullptr;
    LibraryAssetManager* animations = nullptr;
};

// Base of the reusable pieces built from control layouts ("control_..."): goal, booster and
// start-booster tiles, the buy-booster control, the tutorial text, the ruler. The layout builder's
// create() makes one, puts the layout's tree into it and binds the "_" parts it lists in
// bindParts(); a subclass registered for its key (or named by the layout) adds its own parts and
// behaviour, and reads its parts in partsBound(), once they are in.
class BaseControl : public BaseViewer {
public:
    explicit BaseControl(const ControlArgs& args)
        : BaseViewer(args.assetManager, args.animations), _controlName(args.controlName), _services(args.services) {
        setName(_controlName);
    }

    const std::string& controlName() const { return _controlName; }
    ApplicationServices* services() const { return _services; }

    // The "_" fields the layout fills; subclasses add theirs.
    virtual void bindParts(LayoutBindings& bindings) { (void)bindings; }
    // Called once the tree is in and the parts are bound.
    virtual void partsBound() {}

protected:
    std::string _controlName;
    ApplicationServices* _services;
};

} // namespace wsp
