#pragma once

#include "core/sound/ISoundBackend.h"

namespace wsp {

class SoundMixer;

// Sound objects of the platform mixer behind the sound manager's interfaces: decoding on the
// mixer's thread, "complete" or "ioError" on the display thread, channels that report their end.
// The mixer must outlive every sound made here.
class PlatformSoundBackend : public ISoundBackend {
public:
    explicit PlatformSoundBackend(SoundMixer& mixer) : _mixer(mixer) {}
    std::shared_ptr<ISoundSource> load(const std::filesystem::path& file) override;

private:
    SoundMixer& _mixer;
};

} // namespace wsp
