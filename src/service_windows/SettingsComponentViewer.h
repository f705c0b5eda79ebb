#pragma once

#include <memory>
#include <string_view>

#include "core/components/BaseComponentViewer.h"

namespace wsp {

class Button;
class DisplayObject;

// The settings window's display ("component_settings"): the sound and music switches with their
// on and off pictures, the rate and report buttons and, where the layout has one, the
// personal-data button. It keeps the two flags it last showed.
class SettingsComponentViewer : public BaseComponentViewer {
public:
    explicit SettingsComponentViewer(const ComponentViewerArgs& args) : BaseComponentViewer(args) {}

    // The "on" picture of a switch shows exactly when it is not muted, the "off" one when it is.
    void setFlags(bool soundMute, bool musicMute);
    bool soundMuted() const { return _soundMute; }
    bool musicMuted() const { return _musicMute; }

    const std::shared_ptr<Button>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Button>& soundButton() const { return _soundButton; }
    const std::shared_ptr<Button>& musicButton() const { return _musicButton; }
    const std::shared_ptr<Button>& rateButton() const { return _rateButton; }
    const std::shared_ptr<Button>& reportButton() const { return _reportButton; }
    // Null when the layout has none.
    const std::shared_ptr<Button>& personalDataButton() const { return _personalDataButton; }
    const std::shared_ptr<DisplayObject>& soundOn() const { return _soundOn; }
    const std::shared_ptr<DisplayObject>& soundOff() const { return _soundOff; }
    const std::shared_ptr<DisplayObject>& musicOn() const { return _musicOn; }
    const std::shared_ptr<DisplayObject>& musicOff() const { return _musicOff; }
    std::string_view logName() const override { return "SettingsComponentViewer"; }

protected:
    void bindParts(LayoutBindings& bindings) override;

private:
    bool _soundMute = false;
    bool _musicMute = false;
    std::shared_ptr<Button> _closeButton;
    std::shared_ptr<Button> _soundButton;
    std::shared_ptr<Button> _musicButton;
    std::shared_ptr<Button> _rateButton;
    std::shared_ptr<Button> _reportButton;
    std::shared_ptr<Button> _personalDataButton;
    std::shared_ptr<DisplayObject> _soundOn;
    std::shared_ptr<DisplayObject> _soundOff;
    std::shared_ptr<DisplayObject> _musicOn;
    std::shared_ptr<DisplayObject> _musicOff;
};

} // namespace wsp
