#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;
class LayoutGroup;

// The in-level settings' display ("component_game_settings"): the fold button, the folding panel
// with the sound and music switches and, where the layout has one, the exit button. Each switch
// shows its on or off picture over the matching background.
class SettingsGameComponentViewer : public BaseComponentViewer {
public:
    explicit SettingsGameComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    void setFlags(bool soundMute, bool musicMute);
    bool soundMuted() const { return _soundMute; }
    bool musicMuted() const { return _musicMute; }

    const std::shared_ptr<Button>& settingsButton() const { return _settingsButton; }
    const std::shared_ptr<LayoutGroup>& container() const { return _container; }
    const std::shared_ptr<Button>& soundButton() const { return _soundButton; }
    const std::shared_ptr<Button>& musicButton() const { return _musicButton; }
    // Null when the layout has none.
    const std::shared_ptr<Button>& exitButton() const { return _exitButton; }
    const std::shared_ptr<LayoutGroup>& settingParentLayout() const { return _settingParentLayout; }
    const std::shared_ptr<DisplayObject>& soundOnImage() const { return _soundONImage; }
    const std::shared_ptr<DisplayObject>& soundOffImage() const { return _soundOFFImage; }
    std::string_view logName() const override { return "SettingsGameComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    bool _soundMute = false;
    bool _musicMute = false;
    std::shared_ptr<Button> _settingsButton;
    std::shared_ptr<LayoutGroup> _container;
    std::shared_ptr<Button> _soundButton;
    std::shared_ptr<Button> _musicButton;
    std::shared_ptr<Button> _exitButton;
    std::shared_ptr<LayoutGroup> _settingParentLayout;
    std::shared_ptr<DisplayObject> _soundONImage;
    std::shared_ptr<DisplayObject> _soundOFFImage;
    std::shared_ptr<DisplayObject> _musicONImage;
    std::shared_ptr<DisplayObject> _musicOFFImage;
    std::shared_ptr<DisplayObject> _soundONBackground;
    std::shared_ptr<DisplayObject> _soundOFFBackground;
    std::shared_ptr<DisplayObject> _musicONBackground;
    std::shared_ptr<DisplayObject> _musicOFFBackground;
};

} // namespace wsp
