#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;
class DisplayObjectContainer;
class Image;

// The organizer book's display: the layout "component_organizer" for the orientation (rebuilt at
// every showing), a close button, two tab buttons each with a normal and a selected look, and the
// ruler icon while a ruler event runs. The shown tab goes into the layout's root, above its
// other parts, and moves into the new root when a turned stage rebuilds the layout. Sends
// "switchtab" with the tapped tab's key and "close".
class OrganizerComponentViewer : public BaseComponentViewer {
public:
    static constexpr const char* EVENT_SWITCH_TAB = "switchtab";
    static constexpr const char* CLOSE = "close";
    static constexpr double DISAPPEAR_TIME = 0.5;

    explicit OrganizerComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}
    ~OrganizerComponentViewer() override;

    void show() override;
    void hide() override;
    void stageResized() override;
    std::string_view logName() const override { return "OrganizerComponentViewer"; }

    void setShowRuler(bool show);
    void setSelectedTab(const std::string& key);
    void setBtnsTouchable(bool value);
    void playDisappearAnimation();
    // Where the tabs go: the layout's root, or the viewer itself without a layout.
    DisplayObjectContainer& tabContainer();

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& questsTabButton() const { return _questsTabBtn; }
    const std::shared_ptr<Button>& charactersTabButton() const { return _charsTabBtn; }
    // The normal and selected looks of a tab, by its key.
    std::pair<std::shared_ptr<Image>, std::shared_ptr<Image>> tabLooks(const std::string& key) const;

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    void stopListening();
    void listenToButtons();

    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<DisplayObject> _rulerIcon;
    std::shared_ptr<Button> _questsTabBtn;
    std::shared_ptr<Button> _charsTabBtn;
    std::shared_ptr<Image> _questsTabNormal;
    std::shared_ptr<Image> _questsTabSelected;
    std::shared_ptr<Image> _charsTabNormal;
    std::shared_ptr<Image> _charsTabSelected;

    bool _showRuler = false;
    std::string _selectedTab;
    std::vector<std::pair<std::shared_ptr<Button>, ListenerId>> _listeners;
};

} // namespace wsp
