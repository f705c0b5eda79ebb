/*
 * Passes its mold and frame rate on to Movie::create.
 */
#include "core/animation/MovieCreator.h"

#include "core/animation/Movie.h"

namespace wsp {

DisplayObjectPtr MovieCreator::create(Library& library) const { return Movie::create(mold, frameRate, library); }

} // namespace wsp
