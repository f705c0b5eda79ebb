// Any bytes as a saved state: read into the profile, written back and read again, with money,
// boosters and levels used on the way; never a crash, and writing never meets a name it cannot write.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/ModelAccessLevel.h"
#include "data/UserData.h"
#include "platform/core/Value.h"

namespace {

struct Writer : wsp::ModelAccessLevel {
    static Key key() { return modelKey(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wsp::Value state;
    try {
        state = wsp::Value::parseJson(text);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const auto key = Writer::key();
    wsp::UserData user([] { return std::string("guid"); });
    user.readExternal(state);

    user.increaseCash(key, -150, true);
    user.increaseCoin(key, 20, true);
    user.getLives().increment(key, -1);
    for (const auto& booster : user.getBoostersCollection().userBoosters()) {
        if (booster) booster->increase(key, -1, true);
    }
    for (const auto& start : user.getStartBoostersCollection().startUserBoosters()) {
        if (start) start->reduceValue(key);
    }
    auto& levels = user.getLevelsCollection();
    if (auto next = levels.nextUserLevelIdent()) levels.removeUncompletedLevelByIdent(*next);
    (void)levels.completedLevelCount();
    (void)user.coinValue();

    wsp::Value written = wsp::Value::object();
    user.writeExternal(written);
    wsp::UserData again([] { return std::string("guid"); });
    again.readExternal(written);
    wsp::Value rewritten = wsp::Value::object();
    again.writeExternal(rewritten);
    return 0;
}
