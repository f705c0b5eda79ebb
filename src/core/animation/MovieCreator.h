#pragma once

#include <memory>

#include "core/animation/MovieMold.h"
#include "core/animation/SymbolCreator.h"

namespace wsp {

// Movies of one movie symbol, each built afresh from the shared mold.
class MovieCreator : public SymbolCreator {
public:
    MovieCreator(std::shared_ptr<const MovieMold> mold, double frameRate) : mold(std::move(mold)), frameRate(frameRate) {}

    DisplayObjectPtr create(Library& library) const override;

    std::shared_ptr<const MovieMold> mold;
    double frameRate;
};

} // namespace wsp
