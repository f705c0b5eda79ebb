/*
 * Runs the validator on a level first and wraps it for sharing only if nothing was thrown.
 */
#include "engine/CheckedLevel.h"

#include "engine/LevelValidator.h"

#include <utility>

namespace wsp {

std::shared_ptr<const CheckedLevel> CheckedLevel::check(nlohmann::json level)
{
    LevelValidator::validate(level);
    return std::shared_ptr<const CheckedLevel>(new CheckedLevel(std::move(level)));
}

} // namespace wsp
