#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <ostream>

namespace wsp {

// One special-chip shape: its board indices, anchor first, four or five of them.
//
// A fixed-capacity value rather than a vector of its own, so that the turn's shape lists keep their
// storage when they are emptied and a turn allocates nothing once the lists have grown.
class Shape {
public:
    static constexpr std::size_t CAPACITY = 5;

    Shape() = default;
    Shape(std::initializer_list<int32_t> indexes)
    {
        assert(indexes.size() <= CAPACITY);
        for (int32_t index : indexes) {
            push_back(index);
        }
    }

    void push_back(int32_t index)
    {
        assert(m_size < CAPACITY);
        m_indexes[m_size++] = index;
    }
    std::size_t size() const { return m_size; }
    int32_t operator[](std::size_t i) const
    {
        assert(i < m_size);
        return m_indexes[i];
    }
    const int32_t* begin() const { return m_indexes.data(); }
    const int32_t* end() const { return m_indexes.data() + m_size; }

    bool operator==(const Shape& other) const
    {
        if (m_size != other.m_size) {
            return false;
        }
        for (std::size_t i = 0; i < m_size; ++i) {
            if (m_indexes[i] != other.m_indexes[i]) {
                return false;
            }
        }
        return true;
    }

    friend std::ostream& operator<<(std::ostream& out, const Shape& shape)
    {
        out << '{';
        for (std::size_t i = 0; i < shape.m_size; ++i) {
            out << (i ? ", " : "") << shape.m_indexes[i];
        }
        return out << '}';
    }

private:
    std::array<int32_t, CAPACITY> m_indexes{};
    std::size_t m_size = 0;
};

} // namespace wsp
