#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core/assets/IAssetLoader.h"
#include "platform/events/EventDispatcher.h"

namespace wsp {

class BaseComponentViewer;
class ComponentManager;
class ComponentRegistry;
class DisplayObject;

// Keeps one title ribbon on the screen when windows stack over the dimmed map: the window on
// top shows its ribbon, each dimming window under it hides its own until it is on top again (a
// report's "Thank you!" over the report, the lives window over a sale). A ribbon is the picture
// "window_header" the layouts draw it with: its group when the group is named "ribbon", else
// the picture and the texts standing on it. Only what was hidden here is shown again, so a
// window that hides its ribbon itself keeps it hidden.
class StackedWindowRibbons {
public:
    static constexpr char RIBBON_TEXTURE[] = "window_header";

    StackedWindowRibbons(ComponentManager& manager, const ComponentRegistry& components, const IAssetLoader& loader);
    ~StackedWindowRibbons();
    StackedWindowRibbons(const StackedWindowRibbons&) = delete;
    StackedWindowRibbons& operator=(const StackedWindowRibbons&) = delete;

    // Hides the covered windows' ribbons and shows the top one's again; the manager's show and
    // hide call it.
    void update();

private:
    std::vector<std::shared_ptr<DisplayObject>> ribbonParts(BaseComponentViewer& window) const;

    ComponentManager& _manager;
    const ComponentRegistry& _components;
    const IAssetLoader& _loader;
    std::vector<std::pair<ListenerId, const char*>> _listeners;
    // Each covered window with the parts hidden here.
    std::vector<std::pair<std::weak_ptr<BaseComponentViewer>, std::vector<std::weak_ptr<DisplayObject>>>> _covered;
};

} // namespace wsp
