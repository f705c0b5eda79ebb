/*
 * Binds the parts of the in-level settings panel and switches its pictures and backgrounds by the
 * two mute flags. Folding is not done here: the controller moves the button and hides the
 * container itself.
 */
#include "service_windows/SettingsGameComponentViewer.h"

#include "platform/display/DisplayObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"

namespace wsp {

void SettingsGameComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_settingsButton", _settingsButton);
    bindings.bind("_container", _container);
    bindings.bind("_soundButton", _soundButton);
    bindings.bind("_musicButton", _musicButton);
    bindings.bind("_exitButton", _exitButton);
    bindings.bind("_settingParentLayout", _settingParentLayout);
    bindings.bind("_soundONImage", _soundONImage);
    bindings.bind("_soundOFFImage", _soundOFFImage);
    bindings.bind("_musicONImage", _musicONImage);
    bindings.bind("_musicOFFImage", _musicOFFImage);
    bindings.bind("_soundONBackground", _soundONBackground);
    bindings.bind("_soundOFFBackground", _soundOFFBackground);
    bindings.bind("_musicONBackground", _musicONBackground);
    bindings.bind("_musicOFFBackground", _musicOFFBackground);
}

// Each switch has four parts, an image and a background for on and for off, and they must change
// together or a picture would lie on the wrong background. With (false, true) the sound's on pair
// and the music's off pair show.
void SettingsGameComponentViewer::setFlags(bool soundMute, bool musicMute) {
    _soundMute = soundMute;
    _musicMute = musicMute;
    auto show = [](const std::shared_ptr<DisplayObject>& part, bool visible) {
        // Parts absent from the layout are skipped, so the others are still updated.
        if (part) part->setVisible(visible);
    };
    show(_soundONImage, !soundMute);
    show(_soundONBackground, !soundMute);
    show(_soundOFFImage, soundMute);
    show(_soundOFFBackground, soundMute);
    show(_musicONImage, !musicMute);
    show(_musicONBackground, !musicMute);
    show(_musicOFFImage, musicMute);
    show(_musicOFFBackground, musicMute);
}

} // namespace wsp
