/*
 * Reads and writes small numbers packed into one 32-bit word. Each named getter and setter passes
 * its mask to get() or set(), and these take the field's position from the mask through shiftOf(),
 * so a mask is the only place where a field's layout is written down. The setters return the new
 * word and change nothing in place.
 */
#pragma once

#include <cstdint>

namespace wsp {

// The bit fields of a tutorial step's "flags" word. A setter clears its field and puts the value
// in at the field's place, cut to the field's width, so a setter never spills into a neighbour.
class TutorialStepDataMasks {
public:
    // Values of the pivot field after shifting, not masks: flags 0x100 give pivot 1.
    static constexpr std::uint32_t PIVOT_CENTER_SCREEN = 0;
    static constexpr std::uint32_t PIVOT_CENTER_CONTROL = 1;
    static constexpr std::uint32_t PIVOT_BOTTOM_LEFT_SCREEN = 2;

    // Fields must not overlap. Bits 5 to 7 belong to none of these masks, and the setters leave
    // them as they are.
    static constexpr std::uint32_t UNREPEATABLE_MASK = 0x1;
    static constexpr std::uint32_t DISABLE_MASK = 0x2;
    static constexpr std::uint32_t SOFT_MASK = 0x4;
    static constexpr std::uint32_t USE_ARROW_MASK = 0x8;
    static constexpr std::uint32_t RECTANGLE_MASK = 0x10;
    static constexpr std::uint32_t PIVOT_MASK = 0xF00;
    static constexpr std::uint32_t DELAY_MASK = 0xF000;

    static constexpr std::uint32_t getUnrepeatable(std::uint32_t flags) { return get(flags, UNREPEATABLE_MASK); }
    // Writes the same bit that getUnrepeatable() reads, without inverting it: v = 1 reads back as
    // 1.
    static constexpr std::uint32_t setRepeatable(std::uint32_t flags, std::uint32_t v) { return set(flags, UNREPEATABLE_MASK, v); }
    static constexpr std::uint32_t getDisable(std::uint32_t flags) { return get(flags, DISABLE_MASK); }
    static constexpr std::uint32_t setDisable(std::uint32_t flags, std::uint32_t v) { return set(flags, DISABLE_MASK, v); }
    static constexpr std::uint32_t getSoft(std::uint32_t flags) { return get(flags, SOFT_MASK); }
    static constexpr std::uint32_t setSoft(std::uint32_t flags, std::uint32_t v) { return set(flags, SOFT_MASK, v); }
    static constexpr std::uint32_t getUseArrow(std::uint32_t flags) { return get(flags, USE_ARROW_MASK); }
    static constexpr std::uint32_t setUseArrow(std::uint32_t flags, std::uint32_t v) { return set(flags, USE_ARROW_MASK, v); }
    static constexpr std::uint32_t getRectangle(std::uint32_t flags) { return get(flags, RECTANGLE_MASK); }
    static constexpr std::uint32_t setRectangle(std::uint32_t flags, std::uint32_t v) { return set(flags, RECTANGLE_MASK, v); }
    static constexpr std::uint32_t getPivot(std::uint32_t flags) { return get(flags, PIVOT_MASK); }
    static constexpr std::uint32_t setPivot(std::uint32_t flags, std::uint32_t v) { return set(flags, PIVOT_MASK, v); }
    // Whole seconds, 0 to 15.
    static constexpr std::uint32_t getDelay(std::uint32_t flags) { return get(flags, DELAY_MASK); }
    // Too large a delay wraps instead of stopping at 15: 16 is stored as 0 and 20 as 4.
    static constexpr std::uint32_t setDelay(std::uint32_t flags, std::uint32_t v) { return set(flags, DELAY_MASK, v); }

    // Counts the zero bits below the mask's lowest set bit: 0xF00 gives 8. The test for 0 keeps an
    // empty mask from looping forever.
    static constexpr std::uint32_t shiftOf(std::uint32_t mask) {
        std::uint32_t shift = 0;
        while (mask != 0 && (mask & 1u) == 0) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    }
    // With flags 0x5208, the pivot mask gives 0x200 >> 8 = 2 and the delay mask 0x5000 >> 12 = 5.
    static constexpr std::uint32_t get(std::uint32_t flags, std::uint32_t mask) { return (flags & mask) >> shiftOf(mask); }
    // Setting pivot 1 in 0x5208 clears the field to 0x5008, then adds 0x100, giving 0x5108.
    static constexpr std::uint32_t set(std::uint32_t flags, std::uint32_t mask, std::uint32_t v) {
        return (flags & ~mask) | ((v << shiftOf(mask)) & mask);
    }
};

} // namespace wsp
