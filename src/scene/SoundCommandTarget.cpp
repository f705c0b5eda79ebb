/*
 * Checks a sound record's function id, then reads its arguments by position and forwards them to
 * the sound manager as a play or a stop.
 */
#include "scene/SoundCommandTarget.h"

#include <stdexcept>
#include <string>

#include "core/sound/SoundManager.h"
#include "scene/RecordArguments.h"

namespace wsp {

void SoundCommandTarget::checkFunction(uint32_t functionId) const {
    // The id is unsigned, so one comparison covers the range: 0 and 1 pass, 2 throws.
    if (functionId > 1) {
        throw std::out_of_range("SoundManager::getFunction() Error: functionId " + std::to_string(functionId) +
                                " not founded!");
    }
}

void SoundCommandTarget::callFunction(uint32_t functionId, ArgumentSpan arguments) {
    checkFunction(functionId);
    if (_sound == nullptr) return;
    const record::Arguments a(arguments.data(), arguments.size());
    const std::string* id = record::text(a, 0);
    // An absent or empty sound id drops the call, for both functions.
    if (id == nullptr || id->empty()) return;
    if (functionId == 1) {
        _sound->stopSound(*id);
        return;
    }
    _sound->playSound(*id, record::number(a, 1, 1), record::integer(a, 2, 1), record::flag(a, 3), record::flag(a, 4),
                      record::flag(a, 5));
}

} // namespace wsp
