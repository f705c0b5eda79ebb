#pragma once

#include "board/Shape.h"
#include "engine/states/AbstractState.h"

#include <cstdint>
#include <vector>

namespace wsp {

// Hits the matched cells, turns every kept shape into its special chip on the shape's landing
// cell and fires the special chips hit during the pass. A shape lands on the swapped cell it
// contains (the end cell first), else on an emptied cell of its own; a shape with no emptied
// cell at all has nowhere to land and makes no special chip.
class DestroyState : public AbstractState {
public:
    explicit DestroyState(ThreadedGameFieldLogicController& controller) : AbstractState(controller)
    {
        m_candidates.reserve(Shape::CAPACITY);
    }
    void run(int32_t) override;
    std::string getName() const override { return "DestroyState"; }

    // The collect delay of the cell at position k of a shape.
    double getAddDelay(std::size_t k) const;

private:
    enum class Landing { Middle, InOrder, Random };
    void processShape(const Shape& shape, uint32_t specialType, Landing landing);

    int32_t _needIndex = -1;
    std::vector<int32_t> m_candidates;
};

} // namespace wsp
