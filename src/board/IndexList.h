#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace wsp {

// Board positions in the order they were added, which also says at once whether a position is in
// the list. The destroy pass asks that for every cell a blast strikes and every neighbour a splash
// wets, so a finale of bombs on a full board would otherwise scan the list hundreds of times.
//
// Beside the entries it keeps one mark per position, grown to the highest position added (reserve
// grows it ahead, so a warm pass allocates nothing); clear() takes back only the marks it set. A
// negative entry has no mark and is found by a scan, so odd input still answers as a plain list.
class IndexList {
public:
    using const_iterator = std::vector<int32_t>::const_iterator;

    void push_back(int32_t index)
    {
        m_entries.push_back(index);
        if (index < 0) {
            ++m_unmarked;
            return;
        }
        const auto at = static_cast<std::size_t>(index);
        if (at >= m_marks.size()) {
            m_marks.resize(at + 1, 0);
        }
        m_marks[at] = 1;
    }

    bool contains(int32_t index) const
    {
        if (index >= 0) {
            const auto at = static_cast<std::size_t>(index);
            return at < m_marks.size() && m_marks[at] != 0;
        }
        return m_unmarked > 0 && std::find(m_entries.begin(), m_entries.end(), index) != m_entries.end();
    }

    void clear()
    {
        for (const int32_t index : m_entries) {
            if (index >= 0) {
                m_marks[static_cast<std::size_t>(index)] = 0;
            }
        }
        m_entries.clear();
        m_unmarked = 0;
    }

    // Room for positions 0 to positions - 1.
    void reserve(std::size_t positions)
    {
        m_entries.reserve(positions);
        if (m_marks.size() < positions) {
            m_marks.resize(positions, 0);
        }
    }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    int32_t operator[](std::size_t i) const { return m_entries[i]; }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    const std::vector<int32_t>& entries() const { return m_entries; }

private:
    std::vector<int32_t> m_entries;
    std::vector<uint8_t> m_marks;
    std::size_t m_unmarked = 0;
};

} // namespace wsp
