#pragma once

#include "scene/ICommandFunctions.h"

namespace wsp {

class SoundManager;

// The sound manager as the engine bridge sees it: the log's sound functions by id (0 playSound,
// 1 stopSound), read straight from the record's arguments, so replaying a turn's sounds makes no
// argument copies of its own. Without a sound manager (headless runs) the calls do nothing, but
// an unlisted id still fails its record.
class SoundCommandTarget : public ICommandFunctions {
public:
    explicit SoundCommandTarget(SoundManager* sound) : _sound(sound) {}

    void checkFunction(uint32_t functionId) const override;
    void callFunction(uint32_t functionId, ArgumentSpan arguments) override;

private:
    SoundManager* _sound;
};

} // namespace wsp
