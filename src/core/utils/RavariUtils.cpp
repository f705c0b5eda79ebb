#include "core/utils/RavariUtils.h"

#include "core/animation/Library.h"
#include "core/animation/QuavlePlayer.h"

namespace wsp {

std::shared_ptr<QuavlePlayer> RavariUtils::createQuavleAnimation(const std::string& animationName, Library& library,
                                                                 Scheduler& scheduler) {
    return std::make_shared<QuavlePlayer>(scheduler, library.createMovie(animationName), true);
}

} // namespace wsp
