/*
 * Binds the settings window's buttons and switch pictures, and keeps the pictures in step with the
 * two mute flags the controller passes in.
 */
#include "service_windows/SettingsComponentViewer.h"

#include "platform/display/DisplayObject.h"
#include "platform/ui/Button.h"

namespace wsp {

void SettingsComponentViewer::bindParts(LayoutBindings& bindings) {
    BaseComponentViewer::bindParts(bindings);
    bindings.bind("_closeButton", _closeButton);
    bindings.bind("_soundButton", _soundButton);
    bindings.bind("_musicButton", _musicButton);
    bindings.bind("_rateButton", _rateButton);
    bindings.bind("_reportButton", _reportButton);
    bindings.bind("_personalDataButton", _personalDataButton);
    bindings.bind("_soundOn", _soundOn);
    bindings.bind("_soundOff", _soundOff);
    bindings.bind("_musicOn", _musicOn);
    bindings.bind("_musicOff", _musicOff);
}

// The flags are stored even when a picture is missing, so soundMuted() and musicMuted() stay
// right. For example, (true, false) shows _soundOff and _musicOn and hides _soundOn and _musicOff.
void SettingsComponentViewer::setFlags(bool soundMute, bool musicMute) {
    _soundMute = soundMute;
    _musicMute = musicMute;
    if (_soundOn) _soundOn->setVisible(!soundMute);
    if (_soundOff) _soundOff->setVisible(soundMute);
    if (_musicOn) _musicOn->setVisible(!musicMute);
    if (_musicOff) _musicOff->setVisible(musicMute);
}

} // namespace wsp
