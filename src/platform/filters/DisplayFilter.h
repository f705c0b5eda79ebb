#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/filters/ColorMatrix.h"

namespace wsp {

// One drawing of a filtered object: moved by (dx, dy) in its parent's space and with its vertex
// colours put through a colour matrix.
struct FilterPass {
    double dx = 0, dy = 0;
    ColorMatrix color;
};

// A display filter as our renderer can draw it: the filtered object is drawn once per pass, in
// order, instead of once (the painter does this for every child that has a filter). There is no
// offscreen target and no per-pixel shader, so blurs are a few spread copies and colour changes
// act on vertex colours, which the backend multiplies with the texture; each filter says where
// that differs from the exact effect. A filter may be shared by many objects.
class DisplayFilter {
public:
    virtual ~DisplayFilter() = default;
    // The name the filter registry makes it by.
    virtual std::string name() const = 0;
    const std::vector<FilterPass>& passes() const { return _passes; }

protected:
    void setPasses(std::vector<FilterPass> passes) { _passes = std::move(passes); }
    // Silhouette copies standing in for a blur: one at the centre and eight on each of two
    // circles (a quarter and a half of the blur), each with the alpha that makes their overlap
    // `alpha`, so the middle keeps the colour and the rim fades. A blur under half a pixel gives
    // the centre copy alone.
    static void addSpread(std::vector<FilterPass>& passes, double cx, double cy, double radius, unsigned rgb,
                          double alpha);

private:
    std::vector<FilterPass> _passes;
};

using DisplayFilterPtr = std::shared_ptr<DisplayFilter>;

} // namespace wsp
