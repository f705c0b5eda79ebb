/*
 * Hides the ribbons of dimming windows that lie under another one and restores them once the
 * window is on top or gone. The constructor ties update() to the component manager's show and hide
 * events, and the destructor unties it. An update lists the open dimming windows in the manager's
 * sorting order, takes the last as the top one, first restores and then hides. The memory between
 * updates is _covered, whose weak pointers keep neither windows nor parts alive.
 */
#include "app/StackedWindowRibbons.h"

#include <algorithm>
#include <functional>

#include "core/components/BaseComponentViewer.h"
#include "core/components/ComponentManager.h"
#include "core/events/ComponentManagerEvent.h"
#include "core/registry/ComponentRegistry.h"
#include "core/registry/ComponentRegistryInfo.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace wsp {

namespace {

// Walks the tree depth first, each object before its children, the root included. Null children
// are skipped, and an object that is no container ends its branch.
void eachChild(const std::shared_ptr<DisplayObject>& root, const std::function<void(const std::shared_ptr<DisplayObject>&)>& visit) {
    visit(root);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(root.get())) {
        for (const DisplayObjectPtr& child : container->children()) {
            if (child) eachChild(child, visit);
        }
    }
}

} // namespace

StackedWindowRibbons::StackedWindowRibbons(ComponentManager& manager, const ComponentRegistry& components, const IAssetLoader& loader)
    : _manager(manager), _components(components), _loader(loader) {
    for (const char* type : {ComponentManagerEvent::COMPONENT_SHOW, ComponentManagerEvent::COMPONENT_HIDE}) {
        // The type is stored beside the id because removal needs both. The listener captures this,
        // so it must be gone before the object is.
        _listeners.emplace_back(_manager.addEventListener(type, [this](const Event&) { update(); }), type);
    }
}

StackedWindowRibbons::~StackedWindowRibbons() {
    for (const auto& [id, type] : _listeners) _manager.removeEventListener(type, id);
}

std::vector<std::shared_ptr<DisplayObject>> StackedWindowRibbons::ribbonParts(BaseComponentViewer& window) const {
    std::vector<std::shared_ptr<DisplayObject>> parts;
    const TexturePtr ribbon = _loader.getTexture(RIBBON_TEXTURE);
    // A ribbon is recognised by its texture object. While the loader has none under that name, no
    // picture can match, and without this test pictures with no texture would.
    if (!ribbon) return parts;
    std::vector<std::shared_ptr<DisplayObject>> pictures;
    for (const DisplayObjectPtr& child : window.children()) {
        if (!child) continue;
        eachChild(child, [&](const std::shared_ptr<DisplayObject>& object) {
            const auto* image = dynamic_cast<const Image*>(object.get());
            if (image != nullptr && image->texture() == ribbon && image->visible()) pictures.push_back(object);
        });
    }
    for (const auto& picture : pictures) {
        DisplayObjectContainer* group = picture->parent();
        if (group == nullptr) continue;
        if (group->name() == "ribbon" && group->parent() != nullptr) {
            // parent() gives a raw pointer, but the result needs shared ones, so the group is
            // found again among its own parent's children.
            for (const DisplayObjectPtr& sibling : group->parent()->children()) {
                if (sibling.get() == group) parts.push_back(sibling);
            }
            continue;
        }
        // A picture among the window's other parts: the texts whose middle lies on it go with it.
        parts.push_back(picture);
        // Both rectangles are taken in the group's coordinates, so they can be compared. With a
        // picture from x 0 to 200, a text at x 150 of width 80 has its middle at 190 and goes
        // along; one at x 170 has it at 210 and stays.
        const Rectangle at = picture->getBounds(group);
        for (const DisplayObjectPtr& sibling : group->children()) {
            if (dynamic_cast<const TextField*>(sibling.get()) == nullptr || !sibling->visible()) continue;
            const Rectangle text = sibling->getBounds(group);
            if (at.contains({text.x + text.width / 2, text.y + text.height / 2})) parts.push_back(sibling);
        }
    }
    return parts;
}

void StackedWindowRibbons::update() {
    std::vector<std::shared_ptr<BaseComponentViewer>> windows;
    for (const auto& viewer : _manager.sorting()) {
        const auto record = viewer ? _components.getInfo(viewer->componentName()) : nullptr;
        // Windows without a record, without a black screen or not open are left out: they neither
        // cover another window nor lose their own ribbon.
        if (record && record->needBlackScreen() && _manager.isOpened(viewer->componentName())) windows.push_back(viewer);
    }
    // With no window in the list the top is null, and every remembered entry is restored below.
    const BaseComponentViewer* top = windows.empty() ? nullptr : windows.back().get();
    // Uncovered or closed: what was hidden here comes back.
    std::erase_if(_covered, [&](auto& entry) {
        const auto window = entry.first.lock();
        const bool stillCovered =
            window && window.get() != top && std::find(windows.begin(), windows.end(), window) != windows.end();
        if (stillCovered) return false;
        for (const auto& part : entry.second) {
            // A part destroyed in the meantime no longer locks and is passed over.
            if (const auto shown = part.lock()) shown->setVisible(true);
        }
        return true;
    });
    for (const auto& window : windows) {
        if (window.get() == top) continue;
        // A window already remembered is not searched again, since its ribbon pictures are hidden
        // by now and a second entry would carry nothing to restore.
        const bool known = std::any_of(_covered.begin(), _covered.end(), [&](const auto& entry) { return entry.first.lock() == window; });
        if (known) continue;
        std::vector<std::weak_ptr<DisplayObject>> hidden;
        for (const auto& part : ribbonParts(*window)) {
            // Parts hidden by someone else are not recorded and so never shown from here. The test
            // also handles a group listed twice because it holds two ribbon pictures: the second
            // time it is already hidden.
            if (!part->visible()) continue;
            part->setVisible(false);
            hidden.push_back(part);
        }
        // Recorded even when nothing was hidden, which spares the window a new search at each
        // event while it stays covered.
        _covered.emplace_back(window, std::move(hidden));
    }
}

} // namespace wsp
